#include "features/usage_health/view/business_usage_health_page.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/newest_answer.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/usage_health/models/business_usage_health.h"
#include "features/usage_health/repository/usage_health_repository.h"
#include "features/usage_health/widgets/usage_cards.h"
#include "kit/style/app_colors.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/pull_to_reload.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::usage_health {

namespace {

// How far the list is pulled down past its top, in wheel units, before it loads again.
constexpr int kPullDistance = 240;

const QString kStatusMessage = QStringLiteral("Health fetch xatosi: HTTP ");

}  // namespace

QString UsageItem::titleKey() const {
    return QStringLiteral("usage.") + key + QStringLiteral(".title");
}

QString UsageItem::descriptionKey() const {
    return QStringLiteral("usage.") + key + (done ? QStringLiteral(".desc.true") : QStringLiteral(".desc.false"));
}

QList<UsageItem> usageItems(const BusinessUsageHealthDto& health) {
    // Roles are set up on the organisation chart, staff on the staff list and product
    // categories on their own page: the routes the server's wording suggests do not exist.
    const struct {
        const char* key;
        bool done;
        const char* icon;
        const char* route;
    } table[] = {
        {"today.sales", health.hasSalesToday, "point_of_sale", "/trade-window"},
        {"today.expenses", health.hasExpensesToday, "receipt_long", "/outlays"},
        {"planning", health.hasPlanning, "route", "/analytics"},
        {"roles", health.hasRoles, "badge", "/org-structure"},
        {"users", health.hasMultipleUsers, "group", "/staff-list"},
        {"products", health.hasProducts, "inventory_2", "/products"},
        {"categories", health.hasCategories, "category", "/fetchCategoriesPage"},
        {"customers", health.hasCustomers, "person_outline", "/c"},
        {"outlayCategories", health.hasOutlayCategories, "view_list", "/outlay-categories"},
        {"outlays", health.hasOutlays, "account_balance_wallet", "/outlays"},
        {"purchases", health.hasPurchases, "shopping_cart_checkout", "/fetchPurchasesPage"},
        {"onlineProduct", health.hasOnlineProduct, "public", "/products?makeOnline=true"},
    };
    QList<UsageItem> items;
    for (const auto& row : table) {
        items.append({QString::fromLatin1(row.key), row.done, QString::fromLatin1(row.icon),
                      row.done ? QString() : QString::fromLatin1(row.route)});
    }
    return items;
}

BusinessUsageHealthPage::BusinessUsageHealthPage(ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                                                 UsageHealthPageHooks hooks, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_formats(formats),
      m_hooks(std::move(hooks)),
      m_repo(std::make_unique<UsageHealthRepository>(client, m_hooks.now)),
      m_body(new QStackedWidget(this)),
      m_spinner(new QWidget(m_body)) {
    setObjectName(QStringLiteral("BusinessUsageHealthPage"));
    fillBackground(*this, QColor::fromRgba(0xFFF7F8FA));
    auto* column = flushColumn(this, 0);

    auto* bar = new QLabel(this);
    bar->setObjectName(QStringLiteral("usageTitle"));
    bar->setAutoFillBackground(true);
    QPalette flat = bar->palette();
    flat.setColor(QPalette::Window, Qt::white);
    flat.setColor(QPalette::WindowText, Qt::black);
    bar->setPalette(flat);
    setPointFont(*bar, 15, QFont::DemiBold);
    bar->setContentsMargins(16, 14, 16, 14);
    bindText(*bar, tr, QStringLiteral("usage.title"));
    column->addWidget(bar);

    auto* spinnerColumn = new QVBoxLayout(m_spinner);
    auto* ring = busyBar(m_spinner, QStringLiteral("usageLoading"));
    ring->setFixedWidth(160);
    spinnerColumn->addWidget(ring, 0, Qt::AlignCenter);
    m_body->addWidget(m_spinner);
    column->addWidget(m_body, 1);
    reload();
}

BusinessUsageHealthPage::~BusinessUsageHealthPage() = default;

void BusinessUsageHealthPage::reload() {
    m_stage = Stage::waiting;
    m_body->setCurrentWidget(m_spinner);
    Q_EMIT stageChanged();
    load();
}

QCoro::Task<void> BusinessUsageHealthPage::load() {
    auto fetching = newestAnswer(this, m_loads, m_repo->fetchHealth());
    std::optional<LoadAnswer<BusinessUsageHealthDto>> answer = co_await fetching;
    if (!answer)
        co_return;
    if (answer->failed()) {
        showFailure(answer->failure());
        co_return;
    }
    m_health = std::make_unique<BusinessUsageHealthDto>(std::move(answer->value()));
    showHealth();
}

QString BusinessUsageHealthPage::failureMessage() const {
    QString reason;
    try {
        std::rethrow_exception(m_failure);
    } catch (const PlainException& plain) {
        const QString& message = plain.message();
        QString said = m_tr.text(message);
        if (message == u"Business ID topilmadi.")
            said = m_tr.text(QStringLiteral("usage.error.noBusiness"));
        else if (message == u"Kutilmagan javob formati")
            said = m_tr.text(QStringLiteral("usage.error.format"));
        else if (message.startsWith(kStatusMessage))
            said = m_tr.text(QStringLiteral("usage.error.status")) + message.mid(kStatusMessage.size());
        reason = QStringLiteral("Exception: ") + said;
    } catch (...) {
        // The client's errors as the rest of the program words them; never a reader's technical text.
        reason = m_tr.text(shownReason(m_failure));
    }
    return m_tr.text(QStringLiteral("usage.error.load")) + reason;
}

void BusinessUsageHealthPage::showFailure(std::exception_ptr error) {
    m_failure = std::move(error);
    auto* view = new UsageErrorView([this] { return failureMessage(); }, [this] { reload(); }, m_tr, m_body);
    if (m_shown) {
        m_body->removeWidget(m_shown);
        m_shown->deleteLater();
    }
    m_shown = view;
    m_body->addWidget(view);
    m_body->setCurrentWidget(view);
    m_stage = Stage::failed;
    Q_EMIT stageChanged();
}

void BusinessUsageHealthPage::showHealth() {
    const BusinessUsageHealthDto& health = *m_health;
    auto* scroll = framelessScroll(m_body, QStringLiteral("usageList"));
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("usageListContent"));
    fillBackground(*list, QColor::fromRgba(0xFFF7F8FA));
    auto* entries = insetColumn(list, QMargins(16, 16, 16, 32), 12);

    entries->addWidget(new UsageDailyKpiSection(
        health.hasPlanning, health.dailyKpis, m_hooks.now(), [this] { go(QStringLiteral("/analytics")); }, m_formats,
        m_tr, list));
    QList<UsageItem> items = usageItems(health);
    // The gauge scores the checks the page lists under it, the two of today among them, so its
    // count and percentage agree with the tiles that are done and those that wait for a fix.
    const auto completed =
        int(std::count_if(items.begin(), items.end(), [](const UsageItem& item) { return item.done; }));
    const auto total = int(items.size());
    entries->addWidget(new UsageScoreCard(total > 0 ? completed * 100.0 / total : 0.0, completed, total, m_tr, list));
    entries->addSpacing(12);
    entries->addWidget(new UsageHintCard(health.scorePercent(), m_tr, list));
    entries->addWidget(new UsageTodayChips(health, m_tr, list));
    std::stable_partition(items.begin(), items.end(), [](const UsageItem& item) { return !item.done; });
    for (const UsageItem& item : std::as_const(items)) {
        std::function<void()> fix;
        if (!item.route.isEmpty())
            fix = [this, route = item.route] { go(route); };
        auto* tile =
            new UsageBoolTile(item.titleKey(), item.descriptionKey(), item.done, item.icon, std::move(fix), m_tr, list);
        tile->setProperty("usageItem", item.key);
        entries->addWidget(tile);
    }
    entries->addWidget(new UsageActionTips(health, m_tr, list));
    entries->addStretch(1);
    scroll->setWidget(list);
    reloadWhenPulledDown(*scroll, kPullDistance, [this] { reload(); });

    if (m_shown) {
        m_body->removeWidget(m_shown);
        m_shown->deleteLater();
    }
    m_shown = scroll;
    m_body->addWidget(scroll);
    m_body->setCurrentWidget(scroll);
    m_stage = Stage::shown;
    Q_EMIT stageChanged();
}

void BusinessUsageHealthPage::go(const QString& location) const {
    if (m_hooks.go)
        m_hooks.go(location);
}

}  // namespace kavsar::usage_health
