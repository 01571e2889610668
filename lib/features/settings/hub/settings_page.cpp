#include "features/settings/hub/settings_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/settings/branches/branch_service.h"
#include "features/settings/currency/currency_service.h"
#include "features/settings/general/general_settings_page.h"
#include "features/settings/general/integrations_settings_page.h"
#include "features/settings/hub/settings_stack.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>
#include <functional>
#include <iterator>

namespace kavsar::settings {

namespace {

constexpr int kHubMaxWidth = 1100;
constexpr std::chrono::milliseconds kHubNoticeTime{3000};

struct HubCard {
    int number;
    const char* title;
    const char* subtitle;
    const char* icon;
    QRgb color;
    // The page of another area the card opens by its name; none for the hub's own pages.
    const char* pageName = nullptr;
};

constexpr HubCard kHubCards[] = {
    {.number = 1,
     .title = "Asosiy sozlamalar",
     .subtitle = "Til, valyuta, raqam formati, savdo va filial sozlamalari",
     .icon = "tune",
     .color = 0xFF2563EB},
    {.number = 2,
     .title = "Integratsiyalar",
     .subtitle = "Printer, Telegram, Meta va web integratsiyalarini boshqarish",
     .icon = "hub",
     .color = 0xFF7C3AED},
    {.number = 3,
     .title = "Role dashboard",
     .subtitle = "Lavozimlar uchun sahifalar va dashboard ko‘rinishini sozlash",
     .icon = "dashboard",
     .color = 0xFF0891B2,
     .pageName = "RoleDashboardSettingsPage"},
    {.number = 4,
     .title = "Velqora Market kommentlari",
     .subtitle = "Mijozlar baholari va ularga yozilgan javoblarni boshqarish",
     .icon = "reviews",
     .color = 0xFFF59E0B,
     .pageName = "MarketReviewsPage"},
    {.number = 5,
     .title = "Velqora Market support",
     .subtitle = "Mijozlar bilan support chat orqali yozishmalarni boshqarish",
     .icon = "support_agent",
     .color = 0xFF10B981,
     .pageName = "MarketSupportInboxPage"},
    {.number = 6,
     .title = "Mijozlarni tasdiqlash",
     .subtitle = "Muddatli to‘lov uchun yuborilgan hujjatlarni ko‘rish va tasdiqlash",
     .icon = "verified_user",
     .color = 0xFFEF4444,
     .pageName = "MarketCustomerVerificationsPage"},
    {.number = 7,
     .title = "Widgetli panellar",
     .subtitle = "Hisobot va ko‘rsatkichlardan shaxsiy panellar yaratish",
     .icon = "widgets",
     .color = 0xFF6366F1,
     .pageName = "WidgetPanelBuilderPage"},
    {.number = 8,
     .title = "Mening saytim",
     .subtitle = "AI yordamida landing page va biznes saytini yaratish",
     .icon = "web",
     .color = 0xFF14B8A6,
     .pageName = "WebsiteBuilderPage"},
};

// A card's number is its place in the list, by which it is opened.
constexpr bool numberedByPlace() {
    for (std::size_t i = 0; i < std::size(kHubCards); ++i) {
        if (kHubCards[i].number != int(i) + 1)
            return false;
    }
    return true;
}
static_assert(numberedByPlace());

// A numbered card that runs its action when clicked anywhere on it.
class SettingsHubCard : public TapFrame {
public:
    SettingsHubCard(const HubCard& card, Tr& tr, std::function<void()> onTap, QWidget* parent)
        : TapFrame(std::move(onTap), parent) {
        setObjectName(QStringLiteral("settingsHubCard_%1").arg(card.number));
        // The sheet frames the card, fills its number and colours its way in in the card's own colour.
        const QColor color = QColor::fromRgba(card.color);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 18, 20, 18);
        auto* top = new QHBoxLayout;
        top->addWidget(iconGlyph(this, QString::fromLatin1(card.icon), color, 28));
        top->addStretch();
        auto* badge = new QLabel(QString::number(card.number), this);
        badge->setObjectName(QStringLiteral("settingsHubCardNumber"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(28, 28);
        top->addWidget(badge);
        column->addLayout(top);
        auto* title = new QLabel(this);
        title->setObjectName(QStringLiteral("settingsHubCardTitle"));
        scaleFont(*title, 1.25, true);
        bindText(*title, tr, QString::fromUtf8(card.title));
        column->addWidget(title);
        auto* subtitle = new QLabel(this);
        subtitle->setWordWrap(true);
        subtitle->setMaximumHeight(subtitle->fontMetrics().lineSpacing() * 2 + 2);
        subtitle->setProperty("muted", true);
        bindText(*subtitle, tr, QString::fromUtf8(card.subtitle));
        column->addWidget(subtitle);
        column->addStretch();
        auto* open = new QLabel(this);
        open->setObjectName(QStringLiteral("settingsHubCardOpen"));
        followLanguage(*open, tr,
                       [open, &tr] { open->setText(tr.text(QStringLiteral("Ochish")) + QStringLiteral("  →")); });
        column->addWidget(open);
    }
};

}  // namespace

SettingsPage::SettingsPage(SettingsContext context, QString businessId, QWidget* parent)
    : QWidget(parent),
      m_context(std::move(context)),
      m_businessId(std::move(businessId)),
      m_branchService(std::make_unique<BranchService>(m_context.client, m_context.tr, m_context.position)),
      m_currencyService(std::make_unique<CurrencyService>(m_context.client)) {
    setObjectName(QStringLiteral("settingsPage"));
    auto* outer = flushColumn(this);
    m_stack = new SettingsStack(m_context.tr, this);
    outer->addWidget(m_stack);

    m_hubBody = new QStackedWidget(m_stack);
    m_hubBody->setObjectName(QStringLiteral("settingsHub"));
    auto* ring = new QWidget(m_hubBody);
    auto* ringLayout = new QVBoxLayout(ring);
    QProgressBar* bar = busyBar(ring, QStringLiteral("settingsLoading"));
    bar->setMaximumWidth(160);
    ringLayout->addWidget(bar, 0, Qt::AlignCenter);
    m_hubBody->addWidget(ring);
    auto* noUser = new QLabel(m_hubBody);
    noUser->setObjectName(QStringLiteral("settingsNoUser"));
    noUser->setAlignment(Qt::AlignCenter);
    bindText(*noUser, m_context.tr, QStringLiteral("Foydalanuvchi ID mavjud emas!"));
    m_hubBody->addWidget(noUser);
    QScrollArea* scroll = framelessScroll(m_hubBody);
    auto* canvas = new QWidget(scroll);
    auto* centring = new QHBoxLayout(canvas);
    m_grid = new QWidget(canvas);
    m_grid->setObjectName(QStringLiteral("settingsHubGrid"));
    m_grid->setMaximumWidth(kHubMaxWidth);
    centring->addWidget(m_grid);
    scroll->setWidget(canvas);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setSpacing(16);
    m_hubBody->addWidget(scroll);
    m_stack->addWidget(m_hubBody);

    for (const HubCard& card : kHubCards) {
        const int number = card.number;
        m_cards << new SettingsHubCard(
            card, m_context.tr, [this, number] { openCard(number); }, m_grid);
    }
    render();
    loadSettingsData();
}

SettingsPage::~SettingsPage() = default;

QCoro::Task<void> SettingsPage::loadSettingsData() {
    QPointer<SettingsPage> self(this);
    const LatestLoad::Ticket generation = m_loads.start();
    m_loading = true;
    render();
    try {
        auto branchesRead = m_branchService->fetchBranches(this);
        auto userRead = m_context.client.userStorage().fetchUserId();
        QList<Branch> branches = co_await std::move(branchesRead);
        const QString userId = co_await std::move(userRead);
        // Only the newest load's answer counts.
        if (!self || !m_loads.isNewest(generation))
            co_return;
        m_branches = std::move(branches);
        m_userId = userId;
    } catch (const std::exception&) {
        if (!self || !m_loads.isNewest(generation))
            co_return;
        kavsar::NoticeBar::show(
            this, QString(), m_context.tr.text(QStringLiteral("Xatolik: ")) + shownReason(std::current_exception()),
            kavsar::NoticeBar::kRed, kavsar::NoticeBar::Edge::Top, kHubNoticeTime, QStringLiteral("settingsNotice"));
    }
    m_loading = false;
    render();
    Q_EMIT settingsLoaded();
}

void SettingsPage::render() {
    if (showReadPage(*m_hubBody, {.busy = m_hubBody->widget(0), .empty = m_hubBody->widget(1)},
                     {.loading = m_loading, .empty = !m_userId}))
        return;
    m_hubBody->setCurrentIndex(2);
    arrange();
}

void SettingsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void SettingsPage::arrange() {
    const int columns = width() >= kTwoColumnsFrom ? 2 : 1;
    const double ratio = columns == 2 ? 1.8 : 1.5;
    const int available = std::min(width(), kHubMaxWidth) - 40;
    const int cardWidth = std::max(200, (available - (columns - 1) * 16) / columns);
    for (QWidget* card : m_cards)
        card->setFixedHeight(std::max(150, int(cardWidth / ratio)));
    if (columns == m_columnCount)
        return;
    m_columnCount = columns;
    placeInColumns(*m_gridLayout, m_cards, columns);
    // Both columns share the width alike, as the cards' heights were reckoned for.
    m_gridLayout->setColumnStretch(0, 1);
    m_gridLayout->setColumnStretch(1, columns == 2 ? 1 : 0);
}

void SettingsPage::openByName(const QString& pageName, const QString& titleKey) {
    if (!m_context.openPage)
        return;
    std::unique_ptr<QWidget> page = m_context.openPage(pageName, m_businessId);
    if (page)
        m_stack->push(page.release(), titleKey);
}

void SettingsPage::openCard(int number) {
    const HubCard& card = kHubCards[number - 1];
    if (card.pageName) {
        openByName(QString::fromLatin1(card.pageName), QString::fromUtf8(card.title));
        return;
    }
    switch (number) {
    case 1: {
        // The general settings need the user id, which the load gives.
        if (!m_userId)
            return;
        QPointer<SettingsPage> self(this);
        auto* page = new GeneralSettingsPage(m_context, *m_branchService, *m_currencyService, m_businessId, *m_userId,
                                             m_branches, [self]() -> QCoro::Task<void> {
                                                 if (self)
                                                     co_await self->loadSettingsData();
                                             });
        m_stack->push(page, QStringLiteral("Asosiy sozlamalar"));
        return;
    }
    case 2:
        m_stack->push(new IntegrationsSettingsPage(m_context, *m_stack, m_businessId, m_branches),
                      QStringLiteral("Integratsiyalar"));
        return;
    default:
        return;
    }
}

}  // namespace kavsar::settings
