#include "features/sales_scripts/pages/sales_scripts_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/translation/tr.h"
#include "features/sales_scripts/pages/page_actions.h"
#include "features/sales_scripts/widgets/sales_script_form.h"
#include "features/sales_scripts/widgets/script_card.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kavsar::sales_scripts {

namespace {

QPushButton* headerButton(const Tr& tr, const QString& key, const QString& icon, const QString& objectName,
                          QWidget* parent, bool primary = false) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    if (primary)
        button->setProperty("role", QStringLiteral("primary"));
    button->setIcon(AppStyle::icon(icon, primary ? QColor(Qt::white) : QColor::fromRgba(0xFF2563EB), 18));
    bindText(*button, tr, key);
    return button;
}

}  // namespace

SalesScriptsPage::SalesScriptsPage(ApiClient& client, const Tr& tr, GoTo go, QWidget* parent)
    : BusyScriptPage(parent), m_client(client), m_tr(tr), m_go(std::move(go)), m_service(client) {
    setObjectName(QStringLiteral("salesScriptsPage"));
    auto* outer = flushColumn(this);
    auto* scroll = framelessScroll(this);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    auto* column = paddedColumn(content, 18, 14);

    auto* header = new QFrame(content);
    header->setObjectName(QStringLiteral("salesScriptsHeader"));
    auto* headerColumn = new QVBoxLayout(header);
    auto* title = plainLabel(QString(), header, QStringLiteral("salesScriptsTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() + 5);
    title->setFont(titleFont);
    bindText(*title, tr, QStringLiteral("sales_scripts.title"));
    auto* subtitle = plainLabel(QString(), header, LabelWrap::Words);
    bindText(*subtitle, tr,
             QStringLiteral("Operatorlar uchun tayyor savol-javob flowlari va AI yordamchi javoblarini boshqaring."));
    auto* controls = new QHBoxLayout;
    m_search = new QLineEdit(header);
    m_search->setObjectName(QStringLiteral("salesScriptSearch"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), QColor::fromRgba(0xFF6B7280), 18),
                        QLineEdit::LeadingPosition);
    bindPlaceholder(*m_search, tr, QStringLiteral("Script qidirish"));
    connect(m_search, &QLineEdit::textChanged, this, [this] { renderGrid(); });
    m_reload = headerButton(tr, QStringLiteral("Yangilash"), QStringLiteral("refresh"),
                            QStringLiteral("salesScriptsReload"), header);
    m_aiCreate = headerButton(tr, QStringLiteral("AI yaratish"), QStringLiteral("auto_awesome"),
                              QStringLiteral("salesScriptsAiCreate"), header);
    m_create = headerButton(tr, QStringLiteral("Yangi script"), QStringLiteral("add"),
                            QStringLiteral("salesScriptsNew"), header, true);
    connect(m_reload, &QPushButton::clicked, this, [this] { load(); });
    connect(m_aiCreate, &QPushButton::clicked, this, [this] { openCreate(true); });
    connect(m_create, &QPushButton::clicked, this, [this] { openCreate(false); });
    controls->addWidget(m_search, 1);
    controls->addWidget(m_reload);
    controls->addWidget(m_aiCreate);
    controls->addWidget(m_create);
    headerColumn->addWidget(title);
    headerColumn->addWidget(subtitle);
    headerColumn->addLayout(controls);
    // The AI may take up to two minutes to write a script: the bar shows it is at work.
    m_busyBar = scriptBusyBar(header, QStringLiteral("salesScriptsBusy"));
    headerColumn->addWidget(m_busyBar);
    column->addWidget(header);

    auto* bodyHost = new QWidget(content);
    m_body = new QStackedLayout(bodyHost);
    m_progress = progressRing(bodyHost, QStringLiteral("salesScriptsLoading"));
    m_empty = scriptPrompt(tr,
                           {QStringLiteral("salesScriptsEmpty"), QStringLiteral("account_tree"), 0xFF93C5FD, 72,
                            QStringLiteral("salesScriptsEmptyTitle"), QStringLiteral("Hali sotuv scriptlari yo‘q"),
                            QString(), QStringLiteral("Birinchi scriptni qo‘shing yoki AI yordamida tayyorlab oling."),
                            QStringLiteral("salesScriptsEmptyAdd"), QStringLiteral("Script qo‘shish")},
                           bodyHost, [this] { openCreate(false); });
    m_gridHost = new QWidget(bodyHost);
    m_gridHost->setObjectName(QStringLiteral("salesScriptsGrid"));
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(14);
    m_body->addWidget(m_progress);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_gridHost);
    column->addWidget(bodyHost, 1);
    scroll->setWidget(content);

    connect(&tr, &Tr::languageChanged, this, [this] { renderGrid(); });
    render();
    load();
}

SalesScriptsPage::~SalesScriptsPage() = default;

QList<SalesScriptDto> SalesScriptsPage::shownScripts() const {
    const QString query = m_search->text().trimmed().toLower();
    if (query.isEmpty())
        return m_scripts;
    QList<SalesScriptDto> shown;
    for (const SalesScriptDto& script : m_scripts) {
        if (script.name.toLower().contains(query) || script.productPrompt.toLower().contains(query))
            shown.push_back(script);
    }
    return shown;
}

int SalesScriptsPage::columnsFor(int width) const {
    if (width >= 1180)
        return 3;
    return width >= 760 ? 2 : 1;
}

void SalesScriptsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (columnsFor(width()) != m_columns)
        renderGrid();
}

void SalesScriptsPage::render() {
    const bool busy = isBusy();
    m_reload->setEnabled(!busy);
    m_aiCreate->setEnabled(!busy);
    m_create->setEnabled(!busy);
    m_busyBar->setVisible(busy);
    renderGrid();
}

void SalesScriptsPage::renderGrid() {
    const QList<SalesScriptDto> shown = shownScripts();
    if (showReadPage(*m_body, {.busy = m_progress, .failure = m_failure, .empty = m_empty},
                     {.loading = m_loading, .failed = m_failure != nullptr, .empty = shown.isEmpty()}))
        return;
    retireLayoutItems(*m_grid);
    m_columns = columnsFor(width());
    for (int column = 0; column < 3; ++column)
        m_grid->setColumnStretch(column, column < m_columns ? 1 : 0);
    for (qsizetype index = 0; index < shown.size(); ++index) {
        auto* card = new ScriptCard(m_tr, shown[index], m_gridHost);
        connect(card, &ScriptCard::opened, this, [this](const SalesScriptDto& script) {
            if (script.id && m_go)
                m_go(QStringLiteral("/sales-scripts/") + *script.id);
        });
        connect(card, &ScriptCard::editRequested, this, [this](const SalesScriptDto& script) { openEdit(script); });
        connect(card, &ScriptCard::deleteRequested, this,
                [this](const SalesScriptDto& script) { confirmDelete(script); });
        m_grid->addWidget(card, int(index / m_columns), int(index % m_columns));
    }
    m_grid->setRowStretch(int((shown.size() + m_columns - 1) / m_columns), 1);
    m_body->setCurrentWidget(m_gridHost);
}

QCoro::Task<void> SalesScriptsPage::load() {
    const quint64 generation = ++m_loadGeneration;
    m_loading = true;
    render();
    QPointer<SalesScriptsPage> self(this);
    const SalesScriptApiService service = m_service;
    UserStorage& storage = m_client.userStorage();
    std::exception_ptr failure;
    try {
        auto reading = storage.fetchBusinessID();
        const QString businessId = co_await reading;
        auto fetching = service.getByBusiness(businessId);
        QList<SalesScriptDto> scripts = co_await fetching;
        if (!self)
            co_return;
        // Only the newest load's list is shown: an older answer arriving late never replaces it.
        if (generation == m_loadGeneration) {
            m_businessId = businessId;
            m_scripts = std::move(scripts);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_loadGeneration)
        co_return;
    showLoadFailure(failure);
    m_loading = false;
    render();
}

void SalesScriptsPage::showLoadFailure(std::exception_ptr failure) {
    if (m_failure) {
        m_body->removeWidget(m_failure);
        m_failure->deleteLater();
        m_failure = nullptr;
    }
    if (!failure)
        return;
    // Scripts that could not be read are no "no scripts": the failure stands in their place.
    m_scripts.clear();
    m_failure = loadFailureView(
        m_tr, failure, [this] { load(); }, m_gridHost->parentWidget());
    m_body->addWidget(m_failure);
}

QCoro::Task<QString> SalesScriptsPage::businessIdForCreate() {
    if (m_businessId)
        co_return QString(*m_businessId);
    UserStorage& storage = m_client.userStorage();
    auto reading = storage.fetchBusinessID();
    const QString businessId = co_await reading;
    co_return businessId;
}

QCoro::Task<void> SalesScriptsPage::openCreate(bool useAi) {
    QPointer<SalesScriptsPage> self(this);
    auto asking = askSalesScriptForm(m_tr, std::nullopt, useAi, window());
    const std::optional<SalesScriptFormResult> submitted = co_await asking;
    if (!self || !submitted)
        co_return;
    const SalesScriptFormResult entries = *submitted;
    auto reading = businessIdForCreate();
    const QString businessId = co_await reading;
    if (!self)
        co_return;
    const SalesScriptApiService service = m_service;
    auto running = runBusy([self, service, entries, businessId, useAi]() -> QCoro::Task<void> {
        SalesScriptDto created;
        if (useAi) {
            SalesScriptAiGenerateRequest request = aiRequestFor(entries);
            request.businessId = businessId;
            auto generating = service.generateAi(request);
            created = co_await generating;
        } else {
            SalesScriptDto script = withFormEntries({}, entries);
            script.businessId = businessId;
            auto creating = service.create(script);
            created = co_await creating;
        }
        if (!self)
            co_return;
        self->toast(self->m_tr.text(useAi ? QStringLiteral("AI sotuv scriptini yaratdi")
                                          : QStringLiteral("Sotuv scripti qo‘shildi")));
        auto reloading = self->load();
        co_await reloading;
        if (self && created.id && self->m_go)
            self->m_go(QStringLiteral("/sales-scripts/") + *created.id);
    });
    co_await running;
}

QCoro::Task<void> SalesScriptsPage::openEdit(SalesScriptDto script) {
    QPointer<SalesScriptsPage> self(this);
    auto asking = askSalesScriptForm(m_tr, script, false, window());
    const std::optional<SalesScriptFormResult> submitted = co_await asking;
    if (!self || !submitted || !script.id)
        co_return;
    const SalesScriptDto changed = withFormEntries(script, *submitted);
    const SalesScriptApiService service = m_service;
    auto running = runBusy([self, service, changed]() -> QCoro::Task<void> {
        auto editing = service.edit(*changed.id, changed);
        co_await editing;
        if (!self)
            co_return;
        self->toast(self->m_tr.text(QStringLiteral("Script yangilandi")));
        auto reloading = self->load();
        co_await reloading;
    });
    co_await running;
}

void SalesScriptsPage::confirmDelete(SalesScriptDto script) {
    if (!script.id)
        return;
    const QString message =
        QStringLiteral("“") + script.name + QStringLiteral("” ") + m_tr.text(QStringLiteral("qayta tiklanmaydi."));
    QPointer<SalesScriptsPage> self(this);
    const SalesScriptApiService service = m_service;
    const QString id = *script.id;
    confirmThenRun(m_tr, m_tr.text(QStringLiteral("Script o‘chirilsinmi?")), message,
                   [self, service, id]() -> QCoro::Task<void> {
                       auto deleting = service.deleteScript(id);
                       co_await deleting;
                       if (!self)
                           co_return;
                       self->toast(self->m_tr.text(QStringLiteral("Script o‘chirildi")));
                       auto reloading = self->load();
                       co_await reloading;
                   });
}

}  // namespace kavsar::sales_scripts
