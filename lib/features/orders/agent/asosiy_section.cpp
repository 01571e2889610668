#include "features/orders/agent/asosiy_section.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/orders/agent/agent_divider.h"
#include "features/orders/agent/agent_texts.h"
#include "features/seller_dashboard/widgets/persistent_check_in_toggle.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/translated_text.h"
#include "shell/management/view/menu_category_card.h"
#include "shell/menus/service/menu_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcAsosiySection, "kavsar.orders.agent_home")

namespace kavsar::orders {

namespace {

const QString kCheckInHelp = QStringLiteral("Ishga kelganinigizni qayd etish uchun ushbu knopkani yoqing.");
const QString kCheckInHelpMore = QStringLiteral("Yaqin 300 metr bolmagunicha siz scaner qilolmaysiz");
constexpr int kCardSpacing = 8;
constexpr int kStatusStripHeight = 100;
constexpr double kStatusCardShare = 2.8;

QLabel* cardCaption(QWidget* parent) {
    QLabel* label = plainLabel(QString(), parent, QStringLiteral("agentCardCaption"), LabelWrap::Words);
    return label;
}

QLabel* cardValue(QWidget* parent, const QString& objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setProperty("agentCardValue", true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// "3 ta": the count with its unit word in the language of the moment.
void bindCount(QLabel& label, const Tr& tr, qint64 count) {
    followLanguage(label, tr, [&label, &tr, count] {
        label.setText(QString::number(count) + u' ' + tr.text(QStringLiteral("ta")));
    });
}

}  // namespace

AccentCard::AccentCard(const QColor& background, const QString& icon, const QColor& accent, QLabel* caption,
                       QLabel* value, QWidget* parent)
    : QFrame(parent), m_background(background), m_accent(accent), m_icon(icon) {
    setObjectName(QStringLiteral("agentAccentCard"));
    auto* column = new QVBoxLayout(this);
    // The bar takes the first 4 units of the left edge.
    column->setContentsMargins(14, 10, 10, 10);
    column->setSpacing(4);
    auto* glyph = new QLabel(this);
    glyph->setObjectName(QStringLiteral("agentCardIcon"));
    AppStyle::setIcon(*glyph, icon, accent, 20);
    column->addWidget(glyph);
    caption->setParent(this);
    column->addWidget(caption);
    value->setParent(this);
    column->addWidget(value);
    column->addStretch(1);
}

void AccentCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    painter.setClipPath(shape);
    painter.fillRect(rect(), m_background);
    painter.fillRect(QRect(0, 0, 4, height()), m_accent);
}

StatSummaryRow::StatSummaryRow(const Tr& tr, qint64 tradeCount, double totalSum, double avgCheck, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("statSummaryRow"));
    auto* row = flushRow(this);
    row->setSpacing(kCardSpacing);
    const auto card = [this, &tr, row](const char* caption, const QString& icon, const QColor& accent, QLabel* value) {
        QLabel* title = cardCaption(this);
        bindText(*title, tr, QString::fromUtf8(caption));
        const QColor palest = QColor::fromHslF(accent.hslHueF(), accent.hslSaturationF(), 0.95);
        row->addWidget(new AccentCard(palest, icon, accent, title, value, this), 1);
    };
    QLabel* count = cardValue(this, QStringLiteral("agentTradeCount"));
    bindCount(*count, tr, tradeCount);
    card("Savdolar", QStringLiteral("shopping_cart"), QColor::fromRgba(0xFF2196F3), count);
    QLabel* total = cardValue(this, QStringLiteral("agentTotalSum"));
    ShownUnits::bindSom(*total, tr, fixedTwoDecimals(totalSum));
    card("Jami", QStringLiteral("attach_money"), QColor::fromRgba(0xFF4CAF50), total);
    QLabel* average = cardValue(this, QStringLiteral("agentAvgCheck"));
    ShownUnits::bindSom(*average, tr, fixedTwoDecimals(avgCheck));
    card("O‘rta chek", QStringLiteral("receipt"), QColor::fromRgba(0xFFFF9800), average);
}

WaitingStatusGrid::WaitingStatusGrid(const Tr& tr, QList<QPair<QString, qint64>> counts, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("waitingStatusGrid"));
    setFixedHeight(kStatusStripHeight);
    auto* outer = flushColumn(this);
    auto* strip = framelessScroll(this, QStringLiteral("agentStatusStrip"));
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(strip);
    inner->setObjectName(QStringLiteral("agentStatusStripBody"));
    auto* row = flushRow(inner);
    row->setSpacing(kCardSpacing);
    for (const auto& [name, count] : counts) {
        const StatusLook look = waitingStatusLook(name);
        QLabel* caption = cardCaption(inner);
        caption->setObjectName(QStringLiteral("agentStatusName"));
        caption->setText(name);
        QLabel* value = cardValue(inner, QStringLiteral("agentStatusCount"));
        bindCount(*value, tr, count);
        auto* card = new AccentCard(look.palest, look.icon, look.accent, caption, value, inner);
        card->setObjectName(QStringLiteral("agentStatusCard"));
        m_cards.append(card);
        row->addWidget(card);
    }
    row->addStretch(1);
    strip->setWidget(inner);
    outer->addWidget(strip);
    fitCards();
}

void WaitingStatusGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCards();
}

void WaitingStatusGrid::fitCards() {
    // As wide as the window divided by 2.8, so two and a bit show and the strip invites a scroll.
    const QWidget* shownIn = window();
    const int width = static_cast<int>((shownIn ? shownIn->width() : this->width()) / kStatusCardShare);
    for (AccentCard* card : m_cards)
        card->setFixedWidth(std::max(width, 1));
}

DashboardGridMenu::DashboardGridMenu(ApiClient& client, const Tr& tr, QList<QColor> colours, MenuActionRunner runAction,
                                     QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_colours(std::move(colours)),
      m_runAction(runAction ? std::move(runAction) : makeMenuActionRunner({})),
      m_column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("dashboardGridMenu"));
    m_column->setContentsMargins(0, 0, 0, 0);
    render();
    connect(&tr, &Tr::languageChanged, this, [this] {
        if (m_loaded)
            render();
    });
    load();
}

QCoro::Task<void> DashboardGridMenu::load() {
    QPointer<DashboardGridMenu> self(this);
    QList<MenuCategory> menu;
    try {
        QCoro::Task<QList<MenuCategory>> reading = MenuServices::getMenuCategories(m_client);
        menu = co_await reading;
    } catch (const std::exception& failure) {
        qCWarning(lcAsosiySection) << "menu not read:" << failure.what();
        co_return;
    }
    if (!self)
        co_return;
    m_menu = std::move(menu);
    m_loaded = true;
    render();
    Q_EMIT loaded();
}

void DashboardGridMenu::render() {
    deleteLayoutItems(*m_column);
    if (!m_loaded) {
        m_column->addWidget(progressRing(this, QStringLiteral("dashboardGridMenuLoading")), 0, Qt::AlignHCenter);
        return;
    }
    const Tr& tr = m_tr;
    auto* card = new MenuCategoryCard(translateMenuTitles(m_menu, [&tr](const QString& key) { return tr.text(key); }),
                                      m_colours, m_runAction, this);
    card->setProgress(1.0);
    m_column->addWidget(card);
}

const QList<QColor>& AsosiySection::menuColours() {
    static const QList<QColor> colours = {
        QColor::fromRgba(0xFFE3F2FD), QColor::fromRgba(0xFFE8F5E9), QColor::fromRgba(0xFFFFF3E0),
        QColor::fromRgba(0xFFF3E5F5), QColor::fromRgba(0xFFE0F7FA), QColor::fromRgba(0xFFFFFDE7),
        QColor::fromRgba(0xFFFCE4EC), QColor::fromRgba(0xFFE8EAF6), QColor::fromRgba(0xFFF1F8E9),
        QColor::fromRgba(0xFFEFEBE9), QColor::fromRgba(0xFFE0F2F1),
    };
    return colours;
}

bool AsosiySection::showsSales(const QStringList& permissions) {
    // Delivery, production and the warehouse do not sell, so they have no sales of the day.
    for (const char* role : {"DELIVERY", "ISHLAB_CHIQARUVVCHI", "RORAVUZU"}) {
        if (permissions.contains(QString::fromLatin1(role)))
            return false;
    }
    return true;
}

AsosiySection::AsosiySection(QString name, ApiClient& client, const Tr& tr, const AgentFigures& figures,
                             MenuActionRunner runAction, QWidget* parent)
    : AsosiySection(std::move(name), client, tr, &figures, nullptr, {}, std::move(runAction), parent) {}

AsosiySection::AsosiySection(QString name, ApiClient& client, const Tr& tr, std::exception_ptr figuresFailure,
                             std::function<void()> retry, MenuActionRunner runAction, QWidget* parent)
    : AsosiySection(std::move(name), client, tr, nullptr, std::move(figuresFailure), std::move(retry),
                    std::move(runAction), parent) {}

AsosiySection::AsosiySection(QString name, ApiClient& client, const Tr& tr, const AgentFigures* figures,
                             std::exception_ptr figuresFailure, std::function<void()> retry, MenuActionRunner runAction,
                             QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_sales(new QVBoxLayout) {
    setObjectName(QStringLiteral("asosiySection"));
    auto* column = paddedColumn(this, 20, 14);

    QLabel* greeting = plainLabel(QString(), this, QStringLiteral("agentGreeting"));
    followLanguage(*greeting, tr, [greeting, &tr, name] {
        greeting->setText(QStringLiteral("👋 ") + tr.text(QStringLiteral("Salom, ")) + name);
    });
    column->addWidget(greeting);

    column->addWidget(
        agentDivider(tr, QStringLiteral("Ishga kelganingizni bildiring"), kCheckInHelp, kCheckInHelpMore, this));
    column->addWidget(new seller_dashboard::PersistentCheckInToggle(client, tr, {}, this));

    m_sales->setContentsMargins(0, 0, 0, 0);
    m_sales->setSpacing(14);
    column->addLayout(m_sales);
    if (!figures) {
        m_sales->addWidget(loadFailureView(tr, std::move(figuresFailure), std::move(retry), this));
    } else {
        showSalesFor(figures->tradeCount, figures->totalSum, figures->avgCheck);
        if (!figures->waitingStatusCounts.isEmpty()) {
            column->addWidget(agentDivider(tr, QStringLiteral("Buyurtma statuslari"),
                                           QStringLiteral("Bugungi buyurtmalar holati"), QString(), this));
            column->addWidget(new WaitingStatusGrid(tr, figures->waitingStatusCounts, this));
        }
    }

    column->addWidget(agentDivider(tr, QStringLiteral("Ish zonasi"), kCheckInHelp, kCheckInHelpMore, this));
    column->addWidget(new DashboardGridMenu(client, tr, menuColours(), std::move(runAction), this));
    column->addStretch(1);
}

QCoro::Task<void> AsosiySection::showSalesFor(qint64 tradeCount, double totalSum, double avgCheck) {
    QPointer<AsosiySection> self(this);
    QStringList permissions;
    bool read = false;
    try {
        QCoro::Task<QStringList> reading = m_client.userStorage().fetchPermissions();
        permissions = co_await reading;
        read = true;
    } catch (const std::exception& failure) {
        qCWarning(lcAsosiySection) << "permission codes not read:" << failure.what();
    }
    if (!self)
        co_return;
    m_permissionsRead = read;
    if (read && showsSales(permissions)) {
        m_sales->addWidget(
            agentDivider(m_tr, QStringLiteral("Bugungi savdolar"), kCheckInHelp, kCheckInHelpMore, this));
        m_sales->addWidget(new StatSummaryRow(m_tr, tradeCount, totalSum, avgCheck, this));
    }
}

}  // namespace kavsar::orders
