#pragma once

// The web catalogue's photos of a product: the reference photo the AI works from, up to three
// online photos as tiles, and the button that asks the AI for the missing ones. The one-scroll
// form and the online-sale dialog hold it, each with its own texts and tile sizes.

#include "features/product_editor/widgets/product_form_fields.h"

#include <QStringList>

#include <memory>
#include <optional>

class QGridLayout;
class QPushButton;
class QTemporaryDir;

namespace kavsar {
class ApiClient;
class ImageSource;
}  // namespace kavsar

namespace kavsar::product_editor {

class OnlinePhotoGallery : public ProductFormControl {
    Q_OBJECT

public:
    enum class Place { hybridForm, onlineDialog };

    OnlinePhotoGallery(Place place, ProductFormContext context, ApiClient& client, QWidget* parent = nullptr);
    ~OnlinePhotoGallery() override;

    // Columns and tile size for the width available: the one-scroll form goes to three
    // columns from 420 units, the dialog from 520.
    struct Grid {
        int columns = 2;
        int tileWidth = 0;
        int tileHeight = 0;
        bool operator==(const Grid&) const = default;
    };
    static Grid gridFor(Place place, int width);

    // A picture wider than `maxWidth` pixels is written again that wide as JPEG of the given
    // quality into `folder`; a narrower one, or one that cannot be read as a picture, is sent
    // as it is. Answers the file to upload.
    static QString reducedPicture(const QString& path, int maxWidth, int quality, const QString& folder);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    void rebuildTiles();
    void rebuildReference(const QString& referenceId);
    QCoro::Task<void> pick();
    QCoro::Task<void> pickReference();

    Place m_place;
    std::unique_ptr<ImageSource> m_pictures;
    std::unique_ptr<QTemporaryDir> m_reduced;
    QWidget* m_referenceThumb;
    QPushButton* m_camera;
    QPushButton* m_gallery;
    QWidget* m_tiles;
    QGridLayout* m_tileGrid;
    QPushButton* m_generate;
    QStringList m_shownPhotos;
    QString m_shownReference;
    std::optional<Grid> m_shownGrid;
};

}  // namespace kavsar::product_editor
