#pragma once

// The short product-creation form that other screens embed or open in a dialog: name,
// barcode, unit, branches, photo, further details and the three prices of a single product.
// The purchase entry shows it where a search found nothing; the counter, the purchase entry
// and the assistant open it as a dialog.

#include "core/formats/number_format.h"
#include "features/catalogue/reference/catalogue_context.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kavsar {
class App;
class ImageRepository;
class ImageSource;
}  // namespace kavsar

namespace kavsar::product_editor {
class EditProductBloc;
struct EditProductState;
enum class EditProductStatus;
}  // namespace kavsar::product_editor

namespace kavsar::assistant {

// What the creation forms are built with; everything belongs to the application.
struct ProductCreationServices {
    catalogue::CatalogueContext catalogue;
    ImageRepository& images;
    NumFormatConfig numberFormat;
};

ProductCreationServices productCreationServicesOf(App& app, ApiClient& client);

// The form body over a creation container that its host owns and has loaded.
class ProductCreationForm : public QWidget {
    Q_OBJECT

public:
    enum class Layout { loading, compact, full };

    // `embedded`: inside a host screen, whose `onCancel` the full form's close button calls.
    // Without `onSaved` a save closes the dialog the form stands in with Accepted.
    ProductCreationForm(ProductCreationServices services, product_editor::EditProductBloc& bloc, bool embedded,
                        std::function<void()> onSaved = {}, std::function<void()> onCancel = {},
                        QWidget* parent = nullptr);
    ~ProductCreationForm() override;

    // Loading shows a ring; embedded in a window at least 700 wide, the one-row form; else
    // the full form.
    static Layout layoutFor(product_editor::EditProductStatus status, bool embedded, int windowWidth);
    // The full form puts name and barcode side by side from this width on.
    static constexpr int kSideBySideWidth = 680;
    Layout shownLayout() const { return m_layout; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onState();
    void react(const product_editor::EditProductState& state);
    void relayout();
    QWidget* buildLoading();
    QWidget* buildFull();
    QWidget* buildCompact();
    QHBoxLayout* buildHeader(QWidget* parent);
    QWidget* buildPhoto(QWidget* parent);
    void showPhoto();
    void fitNameRow();
    void save();
    QCoro::Task<void> pickPhoto();

    ProductCreationServices m_services;
    product_editor::EditProductBloc& m_bloc;
    bool m_embedded;
    std::function<void()> m_onSaved;
    std::function<void()> m_onCancel;
    std::unique_ptr<ImageSource> m_pictures;
    std::unique_ptr<product_editor::EditProductState> m_previous;
    Layout m_layout = Layout::loading;
    bool m_built = false;
    QPointer<QWidget> m_watchedWindow;
    QWidget* m_body = nullptr;
    QBoxLayout* m_nameRow = nullptr;
    QWidget* m_photoFrame = nullptr;
    QWidget* m_photo = nullptr;
    QString m_shownPhotoId;
    QPushButton* m_compactSave = nullptr;
};

// The form placed inside a host screen, with a creation container of its own that starts
// loading at once and takes `initialName` as the new product's name.
class InlineProductCreation : public QWidget {
    Q_OBJECT

public:
    InlineProductCreation(ProductCreationServices services, QString initialName, std::function<void()> onSaved,
                          std::function<void()> onCancel, QWidget* parent = nullptr);
    ~InlineProductCreation() override;

    // The host's current text; a different one replaces the name, an equal one does nothing.
    void setInitialName(const QString& name);
    QString initialName() const { return m_initialName; }
    product_editor::EditProductBloc& bloc() { return *m_bloc; }

private:
    std::unique_ptr<product_editor::EditProductBloc> m_bloc;
    QString m_initialName;
};

class AddProductDialog {
public:
    // The creation form in a dialog of its own; true once a product was saved, false when
    // the dialog was closed otherwise. A blank name starts the form empty.
    static QCoro::Task<bool> show(QWidget* context, ProductCreationServices services, QString initialName = {});
};

}  // namespace kavsar::assistant
