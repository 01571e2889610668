#include "features/delivery_regions/view/region_page.h"

#include "core/api_client/server_request.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/delivery_regions/models/region.h"
#include "features/delivery_regions/service/region_service.h"
#include "features/delivery_regions/view/boundary_look.h"
#include "features/delivery_regions/view/sub_region_page.h"
#include "features/delivery_regions/view/sub_region_view_page.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flat_icon_button.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/scrolled_list.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::delivery_regions {

namespace {

// A region's name as the server takes it, with the business the region belongs to.
boost::json::object namedInBusiness(const QString& name) {
    boost::json::object body;
    body["name"] = toolkit::json::toJsonString(name);
    body["businessId"] = toolkit::json::toJsonString(kBusinessIdSlot);
    return body;
}

Q_LOGGING_CATEGORY(lcRegionPage, "kavsar.delivery_regions.page")

const QColor kGreen = QColor::fromRgba(0xFF4CAF50);

}  // namespace

// The regions of the last load as the server sent them, one per id in the order of each
// id's first occurrence: a later object of the same id replaces the earlier one's content.
struct RegionPage::Loaded {
    QList<QString> order;
    QHash<QString, boost::json::object> byId;

    Loaded() = default;
    explicit Loaded(const QList<boost::json::object>& regions) {
        for (const boost::json::object& region : regions) {
            const boost::json::value* id = region.if_contains("id");
            if (!id || !id->is_string())
                throw toolkit::json::JsonTypeError("id", "string", id ? toolkit::json::kindName(*id) : "missing");
            const QString key = toolkit::json::toQString(id->as_string());
            if (!byId.contains(key))
                order.append(key);
            byId.insert(key, region);
        }
    }
};

RegionPage::RegionPage(ApiClient& client, Tr& tr, RegionSites sites, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_sites(std::move(sites)),
      m_service(std::make_unique<RegionService>(client)),
      m_loaded(std::make_unique<Loaded>()) {
    setObjectName(QStringLiteral("regionPage"));
    auto* layout = new QVBoxLayout(this);
    auto* title = translatedLabel(tr, QStringLiteral("region.page_title"), this, QStringLiteral("regionPageTitle"));
    layout->addWidget(title);
    m_list = new QVBoxLayout;
    m_list->setAlignment(Qt::AlignTop);
    layout->addWidget(scrolledList(this, *m_list), 1);

    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("addRegionButton"));
    m_add->setFixedSize(56, 56);
    AppStyle::setIcon(*m_add, QStringLiteral("add"), Qt::white, 28);
    bindToolTip(*m_add, tr, QStringLiteral("region.add_title"));
    connect(m_add, &QPushButton::clicked, this, [this] { addRegion(); });

    followLanguage(*this, tr, [this] { render(); });
    loadRegions();
}

RegionPage::~RegionPage() = default;

QList<Region> RegionPage::regions() const {
    QList<Region> shown;
    for (const QString& id : std::as_const(m_loaded->order)) {
        try {
            shown.append(Region::fromJson(m_loaded->byId.value(id)));
        } catch (const std::exception& error) {
            qCWarning(lcRegionPage).noquote() << "region" << id << "cannot be shown:" << error.what();
        }
    }
    return shown;
}

void RegionPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_add->move(width() - m_add->width() - 24, height() - m_add->height() - 24);
    m_add->raise();
}

void RegionPage::notify(const QString& titleKey, const QString& messageKey, bool success) {
    NoticeBar::show(this, m_tr.text(titleKey), m_tr.text(messageKey), success ? NoticeBar::kGreen : NoticeBar::kRed,
                    NoticeBar::Edge::Bottom, kRegionNoticeTime);
}

void RegionPage::render() {
    retireLayoutItems(*m_list);
    for (const Region& region : regions())
        m_list->addWidget(regionRow(region, m_list->parentWidget()));
}

QWidget* RegionPage::regionRow(const Region& region, QWidget* parent) {
    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("regionRow"));
    row->setProperty("regionId", region.id);
    row->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(row);
    auto* head = new QHBoxLayout;
    const bool expanded = m_expanded.contains(region.id);
    auto* expand = new QToolButton(row);
    expand->setObjectName(QStringLiteral("regionExpand"));
    expand->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    expand->setAutoRaise(true);
    connect(expand, &QToolButton::clicked, this, [this, id = region.id] {
        if (!m_expanded.remove(id))
            m_expanded.insert(id);
        render();
    });
    head->addWidget(expand);
    QLabel* name = plainLabel(region.name, row, QStringLiteral("regionName"));
    head->addWidget(name, 1);
    QPushButton* edit = flatIconButton(row, QStringLiteral("regionEdit"), m_tr.text("region.edit_title"),
                                       QStringLiteral("edit"), AppColors::blue, 20);
    connect(edit, &QPushButton::clicked, this, [this, id = region.id, text = region.name] { editRegion(id, text); });
    head->addWidget(edit);
    QPushButton* remove = flatIconButton(row, QStringLiteral("regionDelete"), m_tr.text("delete"),
                                         QStringLiteral("delete"), AppColors::red, 20);
    connect(remove, &QPushButton::clicked, this, [this, id = region.id] { deleteRegion(id); });
    head->addWidget(remove);
    column->addLayout(head);
    if (!expanded)
        return row;
    for (const SubRegion& subRegion : region.subRegions)
        column->addWidget(subRegionRow(subRegion, row));
    auto* add = new QPushButton(row);
    add->setObjectName(QStringLiteral("addSubRegion"));
    add->setFlat(true);
    // The icon first: setting it clears the text.
    AppStyle::setIcon(*add, QStringLiteral("add"), kGreen, 20);
    add->setText(m_tr.text(QStringLiteral("region.add_subregion")));
    connect(add, &QPushButton::clicked, this, [this, id = region.id] { addSubRegion(id); });
    column->addWidget(add, 0, Qt::AlignLeft);
    return row;
}

QWidget* RegionPage::subRegionRow(const SubRegion& subRegion, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("subRegionRow"));
    row->setProperty("subRegionId", subRegion.id);
    auto* layout = insetRow(row, QMargins(32, 0, 0, 0));
    auto* texts = new QVBoxLayout;
    texts->addWidget(plainLabel(subRegion.name, row, QStringLiteral("subRegionName")));
    texts->addWidget(plainLabel(m_tr.text(QStringLiteral("region.staff")), row, QStringLiteral("subRegionStaff")));
    layout->addLayout(texts, 1);
    QPushButton* edit = flatIconButton(row, QStringLiteral("subRegionEdit"), m_tr.text("region.edit_subregion"),
                                       QStringLiteral("edit"), AppColors::blue, 20);
    connect(edit, &QPushButton::clicked, this, [this, subRegion] { editSubRegion(subRegion); });
    layout->addWidget(edit);
    QPushButton* remove = flatIconButton(row, QStringLiteral("subRegionDelete"), m_tr.text("delete"),
                                         QStringLiteral("delete"), AppColors::red, 20);
    connect(remove, &QPushButton::clicked, this, [this, id = subRegion.id] { deleteSubRegion(id); });
    layout->addWidget(remove);
    QPushButton* view = flatIconButton(row, QStringLiteral("subRegionView"), m_tr.text("region.view_subregion"),
                                       QStringLiteral("visibility"), kGreen, 20);
    connect(view, &QPushButton::clicked, this, [this, id = subRegion.id] { viewSubRegion(id); });
    layout->addWidget(view);
    return row;
}

QCoro::Task<void> RegionPage::loadRegions() {
    QPointer<RegionPage> self(this);
    try {
        QCoro::Task<QList<boost::json::object>> loading = m_service->getRegions();
        const QList<boost::json::object> answer = co_await loading;
        if (!self)
            co_return;
        m_loaded = std::make_unique<Loaded>(answer);
        render();
    } catch (const NoStoredToken&) {
        if (self)
            notify(QStringLiteral("error.title"), QStringLiteral("error.token_missing"), false);
    } catch (const std::exception& error) {
        qCWarning(lcRegionPage).noquote() << "regions not loaded:" << error.what();
        if (self)
            notify(QStringLiteral("error.title"), QStringLiteral("error.load_failed"), false);
    }
}

QCoro::Task<void> RegionPage::askName(QString titleKey, QString name, SendName send) {
    auto* dialog = new AppDialog(m_tr.text(titleKey), this);
    dialog->setObjectName(QStringLiteral("regionNameDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->content()->addWidget(plainLabel(m_tr.text(QStringLiteral("region.name")), dialog));
    auto* field = new QLineEdit(name, dialog);
    field->setObjectName(QStringLiteral("regionNameField"));
    dialog->content()->addWidget(field);
    QPushButton* save = addCancelAndConfirm(*dialog, *dialog->content(),
                                            {m_tr.text(QStringLiteral("cancel")), QStringLiteral("regionNameCancel")},
                                            {m_tr.text(QStringLiteral("save")), QStringLiteral("regionNameSave")});
    connect(save, &QPushButton::clicked, dialog, [dialog, field, save, send = std::move(send)] {
        // Sent as typed: a name of blanks only is a name.
        const QString typed = field->text();
        if (typed.isEmpty()) {
            dialog->accept();
            return;
        }
        submitForm(*dialog, *save, [send, typed] { return send(typed); });
    });
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    co_await opening;
}

QCoro::Task<bool> RegionPage::confirmDelete(QString titleKey, QString messageKey) {
    AppDialog* dialog =
        AppDialog::confirm(this,
                           {m_tr.text(titleKey), m_tr.text(messageKey), m_tr.text(QStringLiteral("delete")),
                            m_tr.text(QStringLiteral("cancel")), true},
                           {});
    DialogResult closed{dialog};
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

QCoro::Task<std::optional<QString>> RegionPage::sent(QCoro::Task<void> request, QString successKey,
                                                     QString failureKey) {
    QPointer<RegionPage> self(this);
    std::exception_ptr failure;
    bool tokenMissing = false;
    try {
        co_await request;
    } catch (const NoStoredToken&) {
        tokenMissing = true;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!self)
        co_return std::nullopt;
    if (tokenMissing)
        co_return m_tr.text(QStringLiteral("error.token_missing"));
    if (failure)
        co_return failureText(m_tr.text(failureKey), failure, m_tr);
    notify(QStringLiteral("success"), successKey, true);
    loadRegions();
    co_return std::nullopt;
}

QCoro::Task<void> RegionPage::change(QCoro::Task<void> request, QString successKey, QString failureKey) {
    QPointer<RegionPage> self(this);
    QCoro::Task<std::optional<QString>> sending = sent(std::move(request), successKey, failureKey);
    const std::optional<QString> failure = co_await sending;
    if (self && failure)
        NoticeBar::show(this, m_tr.text(QStringLiteral("error.title")), *failure, NoticeBar::kRed,
                        NoticeBar::Edge::Bottom, kRegionNoticeTime);
}

QCoro::Task<void> RegionPage::addRegion() {
    QCoro::Task<void> asking = askName(QStringLiteral("region.add_title"), QString(),
                                       [this](QString name) { return sendNewRegion(std::move(name)); });
    co_await asking;
}

QCoro::Task<std::optional<QString>> RegionPage::sendNewRegion(QString name) {
    QCoro::Task<std::optional<QString>> sending =
        sent(m_service->addRegion(namedInBusiness(name)), QStringLiteral("region.added"),
             QStringLiteral("region.add_failed"));
    co_return co_await sending;
}

QCoro::Task<void> RegionPage::editRegion(QString id, QString name) {
    QCoro::Task<void> asking = askName(QStringLiteral("region.edit_title"), name,
                                       [this, id](QString text) { return sendRegionName(id, std::move(text)); });
    co_await asking;
}

QCoro::Task<std::optional<QString>> RegionPage::sendRegionName(QString id, QString name) {
    boost::json::object body = namedInBusiness(name);
    // The branch the server gave the region goes back unchanged.
    const boost::json::object region = m_loaded->byId.value(id);
    const boost::json::value* branch = region.if_contains("branchId");
    body["branchId"] = branch ? *branch : boost::json::value(nullptr);
    QCoro::Task<std::optional<QString>> sending =
        sent(m_service->updateRegion(id, std::move(body)), QStringLiteral("region.updated"),
             QStringLiteral("region.update_failed"));
    co_return co_await sending;
}

QCoro::Task<void> RegionPage::deleteRegion(QString id) {
    return deleteAfterConfirm(
        QStringLiteral("region.delete_title"), QStringLiteral("region.delete_confirm"),
        [this, id] { return m_service->deleteRegion(id); }, QStringLiteral("region.deleted"),
        QStringLiteral("region.delete_failed"));
}

QCoro::Task<void> RegionPage::editSubRegion(SubRegion subRegion) {
    QCoro::Task<void> asking =
        askName(QStringLiteral("region.edit_subregion"), subRegion.name,
                [this, id = subRegion.id](QString text) { return sendSubRegionName(id, std::move(text)); });
    co_await asking;
}

QCoro::Task<std::optional<QString>> RegionPage::sendSubRegionName(QString id, QString name) {
    boost::json::object body;
    body["name"] = toolkit::json::toJsonString(name);
    return sent(m_service->updateSubRegion(id, std::move(body)), QStringLiteral("region.subregion_updated"),
                QStringLiteral("region.subregion_update_failed"));
}

QCoro::Task<void> RegionPage::deleteSubRegion(QString id) {
    return deleteAfterConfirm(
        QStringLiteral("region.delete_subregion_title"), QStringLiteral("region.delete_subregion_confirm"),
        [this, id] { return m_service->deleteSubRegion(id); }, QStringLiteral("region.subregion_deleted"),
        QStringLiteral("region.subregion_delete_failed"));
}

QCoro::Task<void> RegionPage::deleteAfterConfirm(QString titleKey, QString messageKey,
                                                 std::function<QCoro::Task<void>()> deleting, QString successKey,
                                                 QString failureKey) {
    QPointer<RegionPage> self(this);
    QCoro::Task<bool> asking = confirmDelete(std::move(titleKey), std::move(messageKey));
    const bool confirmed = co_await asking;
    if (!confirmed || !self)
        co_return;
    QCoro::Task<void> changing = change(deleting(), std::move(successKey), std::move(failureKey));
    co_await changing;
}

QCoro::Task<void> RegionPage::addSubRegion(QString regionId) {
    QPointer<RegionPage> self(this);
    auto* editor = new SubRegionPage(*m_service, m_tr, m_sites, regionId, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    QCoro::Task<bool> opening = openUntilAccepted(editor);
    const bool accepted = co_await opening;
    if (!self || !accepted)
        co_return;
    QCoro::Task<void> reloading = loadRegions();
    co_await reloading;
}

void RegionPage::viewSubRegion(const QString& id) {
    auto* viewer = new SubRegionViewPage(*m_service, m_tr, m_sites.mapTiles, id, this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->open();
}

}  // namespace kavsar::delivery_regions
