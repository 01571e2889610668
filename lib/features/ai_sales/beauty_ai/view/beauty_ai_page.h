#pragma once

// The beauty salon's generator: a photo of the client's face, a wish and chosen instruments
// become a styled picture, saved into the gallery; beside it the salon's instruments.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/ai_sales/beauty_ai/service/beauty_ai_service.h"
#include "features/ai_sales/beauty_ai/service/picture_gallery.h"
#include "features/ai_sales/common/ai_sales_widgets.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class ImageSource;
}  // namespace kavsar

namespace kavsar::ai_sales {

class PictureLoader;

struct BeautyAiPageOptions {
    PickPictures pickPictures = desktopPicturePicker();
    std::shared_ptr<PictureGallery> gallery = desktopPictureGallery();
    std::chrono::milliseconds pollInterval = std::chrono::seconds(2);
    std::function<qint64()> nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
};

class BeautyAiPage : public QWidget {
    Q_OBJECT

public:
    BeautyAiPage(ApiClient& client, const Tr& tr, QString businessId, BeautyAiPageOptions options = {},
                 QWidget* parent = nullptr);
    ~BeautyAiPage() override;

    bool isLoading() const { return m_loading; }
    bool isGenerating() const { return m_generating; }
    bool isDownloading() const { return m_downloading; }
    const QList<BeautyInstrument>& instruments() const { return m_instruments; }
    const QStringList& chosenIds() const { return m_chosen; }
    const std::optional<BeautyGenerationResult>& result() const { return m_result; }
    const std::optional<PickedFile>& facePhoto() const { return m_face; }
    // Where the last picture was saved.
    const QString& savedPicture() const { return m_savedPicture; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> pickFaceImage();
    QCoro::Task<void> generate();
    QCoro::Task<BeautyGenerationResult> waitForGeneration(BeautyGenerationResult result);
    QCoro::Task<void> downloadResult();
    QCoro::Task<void> openInstrumentDialog(std::optional<BeautyInstrument> instrument);
    void confirmDelete(const BeautyInstrument& instrument);
    QCoro::Task<void> deleteInstrument(QString id);
    void notify(const QString& text, bool error = false);
    QWidget* backendImage(const QString& reference, int height, QWidget* parent);
    void render();
    void renderFace();
    void renderChips();
    void renderResult();
    void renderInstruments();

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_businessId;
    BeautyAiPageOptions m_options;
    BeautyAiService m_service;
    PictureLoader* m_pictures;
    std::unique_ptr<ImageSource> m_images;

    QList<BeautyInstrument> m_instruments;
    QStringList m_chosen;
    std::optional<PickedFile> m_face;
    std::optional<BeautyGenerationResult> m_result;
    bool m_loading = true;
    bool m_generating = false;
    bool m_downloading = false;
    // The failure of the last load, worded when shown so that it follows the language.
    std::exception_ptr m_error;
    LatestLoad m_loads;
    QString m_savedPicture;
    int m_gridColumns = 0;

    QBoxLayout* m_sections;
    QWidget* m_generator;
    QWidget* m_instrumentsCard;
    QPushButton* m_faceBox;
    QPlainTextEdit* m_prompt;
    QGridLayout* m_chips;
    QLabel* m_noInstruments;
    QPushButton* m_generate;
    QVBoxLayout* m_resultBox;
    QStackedLayout* m_instrumentBody;
    QLabel* m_errorText;
    QWidget* m_gridHost;
    QGridLayout* m_grid;
};

}  // namespace kavsar::ai_sales
