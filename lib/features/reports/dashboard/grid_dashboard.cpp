#include "features/reports/dashboard/grid_dashboard.h"

#include "core/api_client/user_storage/user_storage.h"
#include "core/translation/tr.h"
#include "features/reports/service/report_requests.h"
#include "features/reports/widgets/report_widgets.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/back_button.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/text_lines.h"
#include "kit/widgets/translated_text.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCoroTask>
#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

namespace kavsar::reports {

namespace {

constexpr int kDashboardMaxWidth = 1240;
constexpr int kDashboardGap = 12;
constexpr int kBadgeFrom = 620;

ReportPalette reportPalette(QRgb from, QRgb to) {
    const QColor shadow = QColor::fromRgb(from);
    return {QColor::fromRgb(from), QColor::fromRgb(to), QColor(shadow.red(), shadow.green(), shadow.blue(), 90)};
}

// One tile: a gradient with a shadow, a faint large symbol at the top right, the symbol in a
// framed box beside the title, the description, and "enter" with an arrow at the bottom.
class ReportCard : public QAbstractButton {
public:
    ReportCard(const GridItem& item, const Tr& tr, QWidget* parent) : QAbstractButton(parent), m_item(item), m_tr(tr) {
        setObjectName(QStringLiteral("reportTile_") + item.key);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        followLanguage(*this, m_tr, [this] {
            setText(m_item.title(m_tr));
            setToolTip(m_item.description(m_tr));
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(rect()).adjusted(4, 2, -4, -8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_item.palette.shadow);
        painter.drawRoundedRect(card.translated(0, 5), 18, 18);
        QLinearGradient fill(card.topLeft(), card.bottomRight());
        fill.setColorAt(0, isDown() ? m_item.palette.from.darker(115) : m_item.palette.from);
        fill.setColorAt(1, isDown() ? m_item.palette.to.darker(115) : m_item.palette.to);
        painter.setBrush(fill);
        painter.drawRoundedRect(card, 18, 18);
        if (hasFocus()) {
            painter.setPen(QPen(Qt::white, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(card.adjusted(2, 2, -2, -2), 16, 16);
        }
        painter.save();
        painter.setOpacity(0.15);
        const QPixmap large = AppStyle::icon(m_item.icon, Qt::white, 96).pixmap(96, 96);
        painter.drawPixmap(QPointF(card.right() - 86, card.top() - 6), large);
        painter.restore();

        const QRectF box(card.left() + 16, card.top() + 16, 40, 40);
        painter.setPen(QPen(QColor(255, 255, 255, 120), 1));
        painter.setBrush(QColor(255, 255, 255, 40));
        painter.drawRoundedRect(box, 10, 10);
        painter.drawPixmap(box.adjusted(8, 8, -8, -8).toRect(),
                           AppStyle::icon(m_item.icon, Qt::white, 24).pixmap(24, 24));

        QFont titleFont = font();
        titleFont.setPixelSize(16);
        titleFont.setBold(true);
        const int textLeft = int(box.right()) + 12;
        const int titleWidth = int(card.right()) - 16 - textLeft;
        painter.setPen(Qt::white);
        painter.setFont(titleFont);
        const QFontMetrics titleMetrics(titleFont);
        const QStringList title = elidedLines(text(), titleFont, titleWidth, 2);
        qreal y = box.top() + (title.size() > 1 ? 0 : (box.height() - titleMetrics.height()) / 2);
        for (const QString& line : title) {
            painter.drawText(QPointF(textLeft, y + titleMetrics.ascent()), line);
            y += titleMetrics.lineSpacing();
        }

        QFont bodyFont = font();
        bodyFont.setPixelSize(13);
        painter.setFont(bodyFont);
        painter.setPen(QColor(255, 255, 255, 225));
        const QFontMetrics bodyMetrics(bodyFont);
        y = std::max(y, box.bottom()) + 10;
        const int bodyWidth = int(card.width()) - 32;
        for (const QString& line : elidedLines(toolTip(), bodyFont, bodyWidth, 2)) {
            painter.drawText(QPointF(card.left() + 16, y + bodyMetrics.ascent()), line);
            y += bodyMetrics.lineSpacing();
        }

        QFont enterFont = bodyFont;
        enterFont.setBold(true);
        painter.setFont(enterFont);
        painter.setPen(Qt::white);
        const QString enter = m_tr.text(QStringLiteral("enter"));
        const QFontMetrics enterMetrics(enterFont);
        const qreal baseline = card.bottom() - 14;
        painter.drawText(QPointF(card.left() + 16, baseline), enter);
        const qreal arrowLeft = card.left() + 16 + enterMetrics.horizontalAdvance(enter) + 6;
        painter.drawPixmap(QPointF(arrowLeft, baseline - 14),
                           AppStyle::icon(QStringLiteral("arrow_forward"), Qt::white, 16).pixmap(16, 16));
    }

private:
    GridItem m_item;
    const Tr& m_tr;
};

class ReportsHeader : public QWidget {
public:
    ReportsHeader(const Tr& tr, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("reportsHeader"));
        auto* row = flushRow(this, 12);
        QLabel* symbol = iconGlyph(this, QStringLiteral("assessment"), AppColors::primary, 36);
        row->addWidget(symbol);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* title = reportLabel(this, QStringLiteral("reportsHeaderTitle"), 22, true);
        bindText(*title, tr, QStringLiteral("reports_dashboard.header.title"));
        texts->addWidget(title);
        QLabel* subtitle = reportLabel(this, QStringLiteral("reportsHeaderSubtitle"), 14, false, AppColors::mutedText);
        subtitle->setWordWrap(true);
        bindText(*subtitle, tr, QStringLiteral("reports_dashboard.header.subtitle"));
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        m_badge = reportLabel(this, QStringLiteral("reportsHeaderBadge"), 12, true, AppColors::primary);
        bindText(*m_badge, tr, QStringLiteral("reports_dashboard.header.badge"));
        m_badge->setContentsMargins(12, 6, 12, 6);
        row->addWidget(m_badge, 0, Qt::AlignVCenter);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        m_badge->setVisible(event->size().width() >= kBadgeFrom);
    }

private:
    QLabel* m_badge;
};

QCoro::Task<void> openWithBusinessId(QPointer<GridDashboard> dashboard, UserStorage& session, GridItem item,
                                     std::function<void(const GridItem&, const QString&)> open) {
    QString businessId;
    try {
        QCoro::Task<QString> reading = session.fetchBusinessID();
        businessId = co_await reading;
    } catch (const std::exception& error) {
        qCWarning(reportsLog()).noquote() << "business id:" << error.what();
    }
    // Left while the id was read, or no business: nothing opens.
    if (!dashboard || !dashboard->isVisible() || businessId.isEmpty())
        co_return;
    open(item, businessId);
}

}  // namespace

QString GridItem::title(const Tr& tr) const {
    if (key == u"ai_chat")
        return tr.text(QStringLiteral("AI Chat"));
    return tr.text(QStringLiteral("reports_dashboard.items.") + key + QStringLiteral(".title"));
}

QString GridItem::description(const Tr& tr) const {
    if (key == u"ai_chat")
        return tr.text(QStringLiteral("Sales BI bo‘yicha istalgan savolingizga javob oling"));
    return tr.text(QStringLiteral("reports_dashboard.items.") + key + QStringLiteral(".description"));
}

const QList<GridItem>& reportTiles() {
    static const QList<GridItem> tiles{
        {.key = "products",
         .icon = "inventory_2",
         .palette = reportPalette(0x2563EB, 0x60A5FA),
         .page = "MaxsulotlarXisobotiScreen"},
        {.key = "warehouse",
         .icon = "warehouse",
         .palette = reportPalette(0x0F766E, 0x2DD4BF),
         .page = "BranchReportScreen"},
        {.key = "sales_report",
         .icon = "trending_up",
         .palette = reportPalette(0x16A34A, 0x4ADE80),
         .page = "TradeStatisticsScreen"},
        {.key = "sales_bi", .icon = "insights", .palette = reportPalette(0x7C3AED, 0xA78BFA), .page = "DuredUzScreen"},
        {.key = "ai_chat",
         .icon = "smart_toy",
         .palette = reportPalette(0x9333EA, 0xE879F9),
         .page = "DuredUzAiChatScreen"},
        {.key = "purchases_report",
         .icon = "shopping_cart",
         .palette = reportPalette(0xEA580C, 0xFB923C),
         .page = "PurchaseStatisticsScreen"},
        {.key = "clients_report",
         .icon = "people",
         .palette = reportPalette(0x0284C7, 0x38BDF8),
         .page = "CustomerReportScreen"},
        {.key = "employees", .icon = "badge", .palette = reportPalette(0x4F46E5, 0x818CF8), .page = "StaffScreen"},
        {.key = "profit_loss",
         .icon = "account_balance",
         .palette = reportPalette(0x059669, 0x34D399),
         .page = "ProfitExpenseScreen"},
        {.key = "report_supplier",
         .icon = "local_shipping",
         .palette = reportPalette(0xB45309, 0xF59E0B),
         .page = "Haridlarxisoboti"},
        {.key = "expenses_report",
         .icon = "receipt_long",
         .palette = reportPalette(0xDC2626, 0xF87171),
         .page = "OutlayStatisticsScreen"},
        {.key = "growth_forecast",
         .icon = "show_chart",
         .palette = reportPalette(0x0891B2, 0x22D3EE),
         .page = "GrowthForecastScreen"},
        {.key = "production_report",
         .icon = "precision_manufacturing",
         .palette = reportPalette(0x475569, 0x94A3B8),
         .page = "ProductionReports"},
        {.key = "deleted_sales",
         .icon = "delete_sweep",
         .palette = reportPalette(0xBE123C, 0xFB7185),
         .page = "DeletedProductsReportScreen"},
        {.key = "total_report_balance",
         .icon = "account_balance_wallet",
         .palette = reportPalette(0x1D4ED8, 0x3B82F6),
         .page = "TotalReportBalancePage"},
        {.key = "branch_overall_balance",
         .icon = "store",
         .palette = reportPalette(0x15803D, 0x22C55E),
         .page = "BranchOverallBalancePage"},
    };
    return tiles;
}

int gridColumns(int width) {
    if (width >= 1180)
        return 3;
    return width >= 720 ? 2 : 1;
}

int tileHeight(int columns) {
    return columns == 1 ? 156 : 174;
}

GridDashboard::GridDashboard(const Tr& tr, UserStorage& session, ReportPages pages, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_session(session), m_pages(std::move(pages)) {
    setObjectName(QStringLiteral("GridDashboard"));
    auto* layout = flushColumn(this);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    auto* scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("reportsDashboardScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gridPage = scroll;
    // The grid follows the room the scroll area leaves it, its scroll bar taken off.
    scroll->viewport()->installEventFilter(this);
    auto* centre = new QWidget(scroll);
    m_sides = paddedRow(centre, 16);
    m_column = new QWidget(centre);
    m_column->setMaximumWidth(kDashboardMaxWidth);
    m_sides->addWidget(m_column, 1);
    auto* column = flushColumn(m_column, 20);
    m_header = new ReportsHeader(m_tr, m_column);
    column->addWidget(m_header);
    m_grid = new QGridLayout;
    m_grid->setSpacing(kDashboardGap);
    column->addLayout(m_grid);
    column->addStretch(1);
    scroll->setWidget(centre);
    m_stack->addWidget(scroll);

    for (const GridItem& item : reportTiles()) {
        if (!m_pages.has || !m_pages.has(item.page))
            continue;
        m_tiles.append(item);
        auto* card = new ReportCard(item, m_tr, m_column);
        connect(card, &QAbstractButton::clicked, this, [this, item] { handleItemTap(item); });
        m_cards.append(card);
    }
    layoutTiles();
}

GridDashboard::~GridDashboard() = default;

QWidget* GridDashboard::openedPage() const {
    return m_opened;
}

bool GridDashboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == m_gridPage->viewport())
        layoutTiles();
    return QWidget::eventFilter(watched, event);
}

void GridDashboard::layoutTiles() {
    const int viewport = m_gridPage->viewport()->width();
    const int available = std::min(kDashboardMaxWidth, std::max(0, viewport - 32));
    // The column stays in the middle once the page is wider than it may grow.
    const int side = std::max(16, (viewport - kDashboardMaxWidth) / 2);
    m_sides->setContentsMargins(side, 16, side, 16);
    const int columns = gridColumns(available);
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    for (QWidget* card : std::as_const(m_cards))
        card->setFixedHeight(tileHeight(columns));
    placeInColumns(*m_grid, m_cards, columns);
}

void GridDashboard::handleItemTap(const GridItem& item) {
    if (m_opened)
        return;
    if (item.key == u"employees") {
        QPointer<GridDashboard> self(this);
        openWithBusinessId(self, m_session, item, [self](const GridItem& tile, const QString& businessId) {
            if (self)
                self->openPage(tile, businessId);
        });
        return;
    }
    openPage(item, QString());
}

void GridDashboard::openPage(const GridItem& item, const QString& businessId) {
    if (m_opened || !m_pages.build)
        return;
    std::unique_ptr<QWidget> content = m_pages.build(item.page, businessId);
    if (!content)
        return;
    auto* page = new QWidget(m_stack);
    page->setObjectName(QStringLiteral("reportPageHost"));
    auto* layout = flushColumn(page, 0);
    const QPointer<GridDashboard> self(this);
    const auto close = [self] {
        if (self)
            self->closePage();
    };
    // The way back stands beside the report's own title; only a report without one gets a row for it.
    if (QToolButton* back = addWayBackToTitle(*content, m_tr, close)) {
        back->setObjectName(QStringLiteral("reportPageBack"));
    } else {
        QPushButton* row = backButton(page, QStringLiteral("reportPageBack"), m_tr, QStringLiteral("back"));
        layout->addWidget(row, 0, Qt::AlignLeft);
        connect(row, &QPushButton::clicked, this, close);
    }
    content->setParent(page);
    layout->addWidget(content.release(), 1);
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    m_opened = page;
}

void GridDashboard::closePage() {
    if (!m_opened)
        return;
    m_stack->setCurrentWidget(m_gridPage);
    m_stack->removeWidget(m_opened);
    m_opened->deleteLater();
    m_opened = nullptr;
}

}  // namespace kavsar::reports
