#include "features/purchases/vision/warehouse_image_search_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/purchases/vision/purchase_vision.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <chrono>

namespace kavsar::purchases {

namespace {

// The quantity as the server wrote it; 1 when it wrote none.
QString imageSearchQuantity(const boost::json::object& result) {
    const QString written = visionText(result, "quantity");
    return written.isEmpty() ? QStringLiteral("1") : written;
}

QString imageSearchTitle(const boost::json::object& result, const Tr& tr) {
    QString title = visionText(result, "matchedName");
    if (title.isEmpty())
        title = visionText(result, "rawName");
    return title.isEmpty() ? tr.text(QStringLiteral("image_search.unknown_product")) : title;
}

}  // namespace

WarehouseImageSearchPage::WarehouseImageSearchPage(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr) {
    setObjectName(QStringLiteral("warehouseImageSearchPage"));
    auto* layout = new QVBoxLayout(this);
    QLabel* title = translatedLabel(tr, QStringLiteral("image_search.title"), this, QString());
    title->setTextFormat(Qt::PlainText);
    setPixelFont(*title, 18, QFont::Bold);
    layout->addWidget(title);
    auto* buttons = new QHBoxLayout;
    m_camera = translatedButton(tr, QStringLiteral("image_search.camera"), this, QStringLiteral("imageSearchCamera"));
    m_camera->setIcon(AppStyle::icon(QStringLiteral("photo_camera"), QColor(0x15, 0x65, 0xc0), 18));
    // This build has no camera source; the button says so, as the counter's scanner does.
    connect(m_camera, &QPushButton::clicked, this,
            [this] { AppToast::errorToast(this, m_tr.text(QStringLiteral("image_search.no_camera"))); });
    m_gallery =
        translatedButton(tr, QStringLiteral("image_search.gallery"), this, QStringLiteral("imageSearchGallery"));
    m_gallery->setIcon(AppStyle::icon(QStringLiteral("photo_library"), QColor(0x15, 0x65, 0xc0), 18));
    connect(m_gallery, &QPushButton::clicked, this, [this] { pickFromGallery(); });
    buttons->addWidget(m_camera, 1);
    buttons->addWidget(m_gallery, 1);
    layout->addLayout(buttons);
    m_spinner = progressRing(this, QStringLiteral("imageSearchBusy"));
    m_spinner->hide();
    layout->addWidget(m_spinner);
    m_results = new QTreeWidget(this);
    m_results->setObjectName(QStringLiteral("imageSearchResults"));
    m_results->setColumnCount(2);
    m_results->setHeaderHidden(true);
    m_results->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_results->header()->setStretchLastSection(false);
    layout->addWidget(m_results, 1);
}

void WarehouseImageSearchPage::setBusy(bool busy) {
    m_busy = busy;
    m_camera->setEnabled(!busy);
    m_gallery->setEnabled(!busy);
    m_spinner->setVisible(busy);
}

QCoro::Task<void> WarehouseImageSearchPage::pickFromGallery() {
    const QPointer<WarehouseImageSearchPage> self(this);
    QCoro::Task<std::optional<QFileInfo>> picked = pickImageFromGallery(this);
    const std::optional<QFileInfo> file = co_await picked;
    if (!self || !file)
        co_return;
    QCoro::Task<void> searched = search(file->filePath());
    co_await searched;
}

QCoro::Task<void> WarehouseImageSearchPage::search(QString filePath) {
    if (m_busy)
        co_return;
    const QPointer<WarehouseImageSearchPage> self(this);
    QCoro::Task<QList<BranchModel>> branchesRead = m_client.userStorage().fetchBranches();
    const QList<BranchModel> branches = co_await branchesRead;
    if (!self || branches.isEmpty())
        co_return;
    setBusy(true);
    try {
        QCoro::Task<QList<boost::json::object>> sent = fetchVisionItems(m_client, branches.first().id, filePath);
        const QList<boost::json::object> found = co_await sent;
        if (!self)
            co_return;
        m_results->clear();
        for (const boost::json::object& result : found) {
            auto* item = new QTreeWidgetItem(m_results);
            item->setText(0, imageSearchTitle(result, m_tr) + u'\n' +
                                 m_tr.text(QStringLiteral("image_search.quantity")) + u' ' +
                                 imageSearchQuantity(result));
            const QList<boost::json::object> candidates = visionCandidates(result);
            for (qsizetype i = 0; i < candidates.size() && i < 3; ++i) {
                auto* candidate = new QTreeWidgetItem(item);
                candidate->setText(0, visionText(candidates[i], "name"));
                const QString score = visionText(candidates[i], "score");
                candidate->setText(1, score.isEmpty() ? QStringLiteral("0") : score);
            }
        }
    } catch (const std::exception&) {
        if (!self)
            co_return;
        AppNotice::show(this,
                        m_tr.text(QStringLiteral("image_search.failed")) + u' ' + shownReason(std::current_exception()),
                        std::chrono::seconds(3));
    }
    if (self)
        setBusy(false);
}

}  // namespace kavsar::purchases
