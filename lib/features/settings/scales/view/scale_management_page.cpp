#include "features/settings/scales/view/scale_management_page.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/settings/scales/scale_connection_service.h"
#include "features/settings/scales/scale_session_manager.h"
#include "features/settings/scales/view/scale_dialogs.h"
#include "features/settings/scales/view/scale_products_page.h"
#include "features/settings/scales/widgets/notice_bar.h"
#include "kit/style/dialog_result.h"
#include "kit/style/wrapped_text.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::settings {

namespace {

using namespace std::chrono_literals;

// A chip outlined in the ink of its tone, which the sheet draws.
QLabel* infoChip(const QString& text, const char* tone, QWidget* parent) {
    auto* chip = wrappedText(text, parent);
    chip->setProperty("scaleChip", QString::fromLatin1(tone));
    chip->setWordWrap(false);
    return chip;
}

struct StatusLook {
    QString text;
    const char* tone;
};

StatusLook statusLookOf(const Tr& tr, ScaleSessionStatus status) {
    switch (status) {
    case ScaleSessionStatus::checking:
        return {tr.text(QStringLiteral("scale.status_checking")), "checking"};
    case ScaleSessionStatus::connected:
        return {tr.text(QStringLiteral("scale.status_connected")), "connected"};
    case ScaleSessionStatus::disconnected:
        return {tr.text(QStringLiteral("scale.status_disconnected")), "disconnected"};
    case ScaleSessionStatus::unknown:
        break;
    }
    return {tr.text(QStringLiteral("scale.status_unknown")), "grey"};
}

QWidget* emptyState(const Tr& tr, const QString& titleKey, const QString& lineKey, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    QLabel* title = wrappedText(QString(), box, QStringLiteral("font-weight:bold;font-size:16px;"));
    bindText(*title, tr, titleKey);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    QLabel* line = wrappedText(QString(), box, QStringLiteral("color:grey;"));
    bindText(*line, tr, lineKey);
    layout->addWidget(line, 0, Qt::AlignHCenter);
    return box;
}

// A text of the page's own, kept in the language chosen.
QLabel* scalePageKeyText(const Tr& tr, const QString& key, QWidget* parent, const QString& style = {}) {
    QLabel* label = wrappedText(QString(), parent, style);
    bindText(*label, tr, key);
    return label;
}

}  // namespace

ScaleManagementPage::ScaleManagementPage(ScalePageServices services, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_repository(services.client),
      m_pages(new QStackedWidget(this)),
      m_body(new QStackedWidget(this)),
      m_refresh(new QToolButton(this)),
      m_add(new QPushButton(this)),
      m_branchFilter(new QComboBox(this)),
      m_cards(nullptr),
      m_notice(new NoticeBar(this)) {
    setObjectName(QStringLiteral("ScaleManagementPage"));
    auto* listPage = new QWidget(m_pages);
    const Tr& tr = services.tr;
    auto* title = scalePageKeyText(tr, QStringLiteral("scale.title"), listPage,
                                   QStringLiteral("font-size:18px;font-weight:bold;"));
    bindText(*m_add, tr, QStringLiteral("scale.new"));
    m_refresh->setObjectName(QStringLiteral("scaleRefreshButton"));
    m_refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    bindToolTip(*m_refresh, tr, QStringLiteral("Yangilash"));
    m_add->setObjectName(QStringLiteral("newScaleButton"));
    m_add->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    connect(m_refresh, &QToolButton::clicked, this, [this] { load(); });
    connect(m_add, &QPushButton::clicked, this, [this] { openScaleForm(std::nullopt); });
    auto* bar = new QHBoxLayout;
    bar->addWidget(title);
    bar->addStretch();
    bar->addWidget(m_refresh);
    bar->addWidget(m_add);

    m_body->addWidget(busyBarPage(m_body, QStringLiteral("scalesProgress")));
    auto* noBranches =
        emptyState(tr, QStringLiteral("scale.no_branches"), QStringLiteral("scale.no_branches_line"), m_body);
    noBranches->setObjectName(QStringLiteral("noBranchesState"));
    m_body->addWidget(noBranches);

    auto* scroll = new QScrollArea(m_body);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* contentLayout = new QVBoxLayout(content);
    auto* header = new QFrame(content);
    header->setObjectName(QStringLiteral("scalesHeaderCard"));
    header->setFrameShape(QFrame::StyledPanel);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->addWidget(
        scalePageKeyText(tr, QStringLiteral("scale.business_scales"), header, QStringLiteral("font-weight:bold;")));
    headerLayout->addWidget(
        scalePageKeyText(tr, QStringLiteral("scale.stored_note"), header, QStringLiteral("color:grey;")));
    headerLayout->addWidget(scalePageKeyText(tr, QStringLiteral("scale.by_branch"), header));
    m_branchFilter->setObjectName(QStringLiteral("scaleBranchFilter"));
    m_branchFilter->setParent(header);
    headerLayout->addWidget(m_branchFilter);
    connect(m_branchFilter, &QComboBox::activated, this,
            [this](int index) { chooseBranch(m_branchFilter->itemData(index).toString()); });
    contentLayout->addWidget(header);
    auto* cards = new QWidget(content);
    m_cards = flushColumn(cards);
    contentLayout->addWidget(cards);
    contentLayout->addStretch();
    scroll->setWidget(content);
    m_body->addWidget(scroll);

    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addLayout(bar);
    listLayout->addWidget(m_notice);
    listLayout->addWidget(m_body, 1);
    m_pages->addWidget(listPage);
    auto* layout = flushColumn(this);
    layout->addWidget(m_pages);

    connect(&m_services.sessions, &ScaleSessionManager::changed, this, &ScaleManagementPage::renderCards);
    // The cards name their statuses and actions in the language chosen.
    connect(&tr, &Tr::languageChanged, this, &ScaleManagementPage::renderCards);
    render();
    load();
}

ScaleManagementPage::~ScaleManagementPage() = default;

QCoro::Task<void> ScaleManagementPage::load() {
    QPointer<ScaleManagementPage> self(this);
    m_loading = true;
    render();
    try {
        UserStorage& storage = m_services.client.userStorage();
        auto readingId = storage.fetchBusinessID();
        auto readingBranches = storage.fetchBranches();
        const QString businessId = co_await std::move(readingId);
        const QList<BranchModel> branches = co_await std::move(readingBranches);
        if (!self)
            co_return;
        m_businessId = businessId;
        m_branches = branches;
        if (!m_branches.isEmpty() && !m_selectedBranch)
            m_selectedBranch = m_branches.first().id;
        auto loading = loadScales();
        co_await std::move(loading);
    } catch (const std::exception& error) {
        if (self)
            m_notice->showError(
                m_services.tr.text(QStringLiteral("scale.load_failed")).arg(scaleErrorText(m_services.tr, error)), 4s);
    }
    if (!self)
        co_return;
    m_loading = false;
    render();
}

QCoro::Task<void> ScaleManagementPage::loadScales() {
    if (m_businessId.isEmpty())
        co_return;
    QPointer<ScaleManagementPage> self(this);
    // A later load (another branch chosen meanwhile) wins over this one.
    const LatestLoad::Ticket generation = m_scaleLoads.start();
    auto reading = m_repository.getScales(m_businessId, m_selectedBranch.value_or(QString()));
    const QList<ScaleModel> scales = co_await std::move(reading);
    if (!self || !m_scaleLoads.isNewest(generation))
        co_return;
    m_scales = scales;
    render();
    m_services.sessions.checkScales(scales);
}

QCoro::Task<void> ScaleManagementPage::chooseBranch(QString branchId) {
    QPointer<ScaleManagementPage> self(this);
    m_selectedBranch = branchId;
    try {
        auto loading = loadScales();
        co_await std::move(loading);
    } catch (const std::exception& error) {
        if (self)
            m_notice->showError(
                m_services.tr.text(QStringLiteral("scale.scales_failed")).arg(scaleErrorText(m_services.tr, error)),
                4s);
    }
}

void ScaleManagementPage::render() {
    m_refresh->setEnabled(!m_loading);
    m_add->setEnabled(!m_saving && !m_branches.isEmpty());
    m_branchFilter->clear();
    for (const BranchModel& branch : m_branches)
        m_branchFilter->addItem(branch.name, branch.id);
    m_branchFilter->setCurrentIndex(m_selectedBranch ? m_branchFilter->findData(*m_selectedBranch) : -1);
    m_body->setCurrentIndex(m_loading ? 0 : m_branches.isEmpty() ? 1 : 2);
    renderCards();
}

void ScaleManagementPage::renderCards() {
    deleteLayoutItems(*m_cards);
    QWidget* parent = m_cards->parentWidget();
    if (m_scales.isEmpty()) {
        auto* empty =
            emptyState(m_services.tr, QStringLiteral("scale.none"), QStringLiteral("scale.none_line"), parent);
        empty->setObjectName(QStringLiteral("noScalesState"));
        auto* add = new QPushButton(m_services.tr.text(QStringLiteral("scale.add")), empty);
        add->setObjectName(QStringLiteral("addFirstScaleButton"));
        connect(add, &QPushButton::clicked, this, [this] { openScaleForm(std::nullopt); });
        empty->layout()->addWidget(add);
        m_cards->addWidget(empty);
        return;
    }
    for (const ScaleModel& scale : m_scales)
        m_cards->addWidget(buildScaleCard(scale));
}

QWidget* ScaleManagementPage::buildScaleCard(const ScaleModel& scale) {
    auto* card = new QFrame(m_cards->parentWidget());
    card->setObjectName(QStringLiteral("scaleCard_") + ScaleSessionManager::keyOf(scale));
    card->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(card);
    auto* info = new QVBoxLayout;
    info->addWidget(wrappedText(scale.name, card, QStringLiteral("font-weight:bold;")));
    auto* chips = new QHBoxLayout;
    const char* const grey = "grey";
    chips->addWidget(infoChip(scale.ipAddress + QLatin1Char(':') + QString::number(scale.port), grey, card));
    chips->addWidget(infoChip(m_services.tr.text(QStringLiteral("scale.prefix")).arg(scale.prefix), grey, card));
    chips->addWidget(
        infoChip(m_services.tr.text(QStringLiteral("scale.products_count")).arg(scale.productCount), grey, card));
    const StatusLook look = statusLookOf(m_services.tr, m_services.sessions.statusFor(scale.id).status);
    QLabel* status = infoChip(look.text, look.tone, card);
    status->setObjectName(QStringLiteral("scaleStatus"));
    chips->addWidget(status);
    chips->addStretch();
    info->addLayout(chips);
    if (!scale.branchName.isEmpty())
        info->addWidget(wrappedText(scale.branchName, card, QStringLiteral("color:grey;")));
    layout->addLayout(info, 1);
    auto* products = new QPushButton(m_services.tr.text(QStringLiteral("Mahsulotlar")), card);
    products->setObjectName(QStringLiteral("scaleProductsButton"));
    connect(products, &QPushButton::clicked, this, [this, scale] { openScale(scale); });
    layout->addWidget(products);
    auto* more = new QToolButton(card);
    more->setObjectName(QStringLiteral("scaleMenuButton"));
    more->setToolTip(m_services.tr.text(QStringLiteral("scale.actions")));
    more->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    more->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(more);
    QAction* edit = menu->addAction(m_services.tr.text(QStringLiteral("scale.edit")));
    edit->setObjectName(QStringLiteral("edit"));
    QAction* remove = menu->addAction(m_services.tr.text(QStringLiteral("scale.delete")));
    remove->setObjectName(QStringLiteral("delete"));
    connect(edit, &QAction::triggered, this, [this, scale] { openScaleForm(scale); });
    connect(remove, &QAction::triggered, this, [this, scale] { deleteScale(scale); });
    more->setMenu(menu);
    layout->addWidget(more);
    return card;
}

QCoro::Task<void> ScaleManagementPage::openScaleForm(std::optional<ScaleModel> scale) {
    auto* dialog = new ScaleFormDialog(scale, m_branches, m_selectedBranch.value_or(QString()), m_services.tr, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    // The form closes only once the server took the scale; a refusal keeps what was typed.
    dialog->setSend([this, scale](const ScaleFormResult& answer) { return saveScale(scale, answer); });
    DialogResult closed{dialog};
    dialog->show();
    co_await closed;
}

QCoro::Task<std::optional<QString>> ScaleManagementPage::saveScale(std::optional<ScaleModel> scale,
                                                                   ScaleFormResult answer) {
    QPointer<ScaleManagementPage> self(this);
    m_saving = true;
    render();
    std::optional<QString> failure;
    try {
        if (scale) {
            auto updating = m_repository.updateScale(answer.branchId, m_businessId, scale->id.value_or(QString()),
                                                     answer.ipAddress, answer.name, answer.port, answer.prefix);
            co_await std::move(updating);
            if (self)
                m_notice->showSuccess(m_services.tr.text(QStringLiteral("scale.updated")), 3s);
        } else {
            auto creating = m_repository.createScale(answer.branchId, m_businessId, answer.ipAddress, answer.name,
                                                     answer.port, answer.prefix);
            co_await std::move(creating);
            if (self)
                m_notice->showSuccess(m_services.tr.text(QStringLiteral("scale.saved")), 3s);
        }
    } catch (const std::exception& error) {
        failure = m_services.tr.text(QStringLiteral("scale.save_failed")).arg(scaleErrorText(m_services.tr, error));
    }
    if (!self)
        co_return std::nullopt;
    m_saving = false;
    render();
    if (!failure) {
        // The list follows the save; the form need not wait for it.
        loadScales();
    }
    co_return failure;
}

QCoro::Task<void> ScaleManagementPage::deleteScale(ScaleModel scale) {
    QPointer<ScaleManagementPage> self(this);
    auto* question =
        new ScaleQuestionDialog(m_services.tr.text(QStringLiteral("scale.delete_title")),
                                m_services.tr.text(QStringLiteral("scale.delete_question")).arg(scale.name),
                                m_services.tr.text(QStringLiteral("scale.delete")),
                                m_services.tr.text(QStringLiteral("scale.cancel")), true, this);
    QCoro::Task<bool> asking = askScaleQuestion(question);
    const bool confirmed = co_await asking;
    if (!self || !confirmed)
        co_return;
    try {
        auto deleting = m_repository.deleteScale(m_businessId, scale.id.value_or(QString()));
        co_await std::move(deleting);
        if (!self)
            co_return;
        m_notice->showSuccess(m_services.tr.text(QStringLiteral("scale.deleted")), 3s);
        auto loading = loadScales();
        co_await std::move(loading);
    } catch (const std::exception& error) {
        if (self)
            m_notice->showError(
                m_services.tr.text(QStringLiteral("scale.delete_failed")).arg(scaleErrorText(m_services.tr, error)),
                4s);
    }
}

void ScaleManagementPage::openScale(const ScaleModel& scale) {
    if (m_productsPage)
        return;
    m_productsPage = new ScaleProductsPage(ScaleProductsServices{m_services.client, m_services.sessions, m_services.tr},
                                           scale, m_businessId, m_pages);
    connect(m_productsPage, &ScaleProductsPage::closeRequested, this, &ScaleManagementPage::closeProductsPage);
    m_pages->addWidget(m_productsPage);
    m_pages->setCurrentWidget(m_productsPage);
}

void ScaleManagementPage::closeProductsPage() {
    if (!m_productsPage)
        return;
    m_pages->setCurrentIndex(0);
    m_productsPage->deleteLater();
    m_productsPage = nullptr;
    // Fresh product counts and statuses; a failure of this reload is not reported.
    [](QPointer<ScaleManagementPage> page) -> QCoro::Task<void> {
        try {
            if (page) {
                auto loading = page->loadScales();
                co_await std::move(loading);
            }
        } catch (const std::exception&) {
        }
    }(this);
}

}  // namespace kavsar::settings
