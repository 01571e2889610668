#include "features/seller_dashboard/widgets/trader_menu_grid.h"
#include "kit/widgets/repolish.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"

#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::seller_dashboard {

namespace {

constexpr int kGridMargin = 24;
constexpr int kGridSpacing = 18;
constexpr double kCardRatio = 1.45;
constexpr int kCardPadding = 20;
constexpr int kTitlePixels = 20;
constexpr int kSmallestTitlePixels = 15;

int cardWidthFor(int width, int columns) {
    return std::max(1, (width - 2 * kGridMargin - (columns - 1) * kGridSpacing) / columns);
}

}  // namespace

TraderMenuCard::TraderMenuCard(const QString& title, const QString& subtitle, const QString& icon,
                               std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), m_title(title), m_iconName(icon), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("traderMenuCard"));
    // The pages that place cards name them their own way: the card's look goes by this.
    setProperty("traderMenuCard", true);
    setCursor(Qt::PointingHandCursor);
    QVBoxLayout* column = paddedColumn(this, kCardPadding, 8);
    m_icon = new QLabel(this);
    column->addWidget(m_icon);
    // The texts hang under the icon, so the titles of a row line up whether or not their
    // subtitles wrap.
    m_titleLabel = new QLabel(title, this);
    m_titleLabel->setObjectName(QStringLiteral("traderMenuCardTitle"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setWordWrap(true);
    column->addWidget(m_titleLabel);
    m_subtitle = new QLabel(subtitle, this);
    m_subtitle->setObjectName(QStringLiteral("traderMenuCardSubtitle"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setWordWrap(true);
    column->addWidget(m_subtitle);
    column->addStretch();
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);
    render();
}

void TraderMenuCard::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    render();
    QFrame::enterEvent(event);
}

void TraderMenuCard::leaveEvent(QEvent* event) {
    m_hovered = false;
    render();
    QFrame::leaveEvent(event);
}

void TraderMenuCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void TraderMenuCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitTitle();
}

void TraderMenuCard::fitTitle() {
    const int room = width() - 2 * kCardPadding;
    QFont font = m_titleLabel->font();
    font.setBold(true);
    int pixels = kTitlePixels;
    for (; pixels > kSmallestTitlePixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(m_title) <= room)
            break;
    }
    if (pixels == m_titlePixels)
        return;
    m_titlePixels = pixels;
    render();
}

void TraderMenuCard::render() {
    const QColor ink = m_hovered ? AppColors::white : AppColors::blue;
    // The sheet fills a hovered card blue with white writing, and writes the title at the size
    // fitted here.
    const bool restyled = !property("hovered").isValid() || property("hovered").toBool() != m_hovered ||
                          m_titleLabel->property("titlePixels").toInt() != m_titlePixels;
    if (restyled) {
        setProperty("hovered", m_hovered);
        m_titleLabel->setProperty("titlePixels", m_titlePixels);
        for (QWidget* marked :
             {static_cast<QWidget*>(this), static_cast<QWidget*>(m_titleLabel), static_cast<QWidget*>(m_subtitle)}) {
            repolish(*marked);
        }
    }
    m_icon->setPixmap(AppStyle::icon(m_iconName, ink, 38).pixmap(38, 38));
    if (auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect()))
        shadow->setBlurRadius(m_hovered ? 16 : 6);
}

TraderMenuGrid::TraderMenuGrid(QWidget* parent, ColumnRule columnRule) : QWidget(parent), m_columnRule(columnRule) {
    setObjectName(QStringLiteral("traderMenuGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TraderMenuGrid::setCards(QList<TraderMenuCard*> cards) {
    qDeleteAll(m_cards);
    m_cards = std::move(cards);
    for (TraderMenuCard* card : m_cards) {
        card->setParent(this);
        card->show();
    }
    place();
    updateGeometry();
}

int TraderMenuGrid::columnsFor(int width) {
    if (width >= 1200)
        return 5;
    if (width >= 700)
        return 3;
    return 1;
}

int TraderMenuGrid::columns() const {
    return m_columnRule(width());
}

int TraderMenuGrid::heightForWidth(int width) const {
    const int columns = m_columnRule(width);
    const int rows = (int(m_cards.size()) + columns - 1) / columns;
    const int cardHeight = int(std::floor(cardWidthFor(width, columns) / kCardRatio));
    return 2 * kGridMargin + rows * cardHeight + std::max(0, rows - 1) * kGridSpacing;
}

void TraderMenuGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void TraderMenuGrid::place() {
    const int columns = this->columns();
    const int cardWidth = cardWidthFor(width(), columns);
    const int cardHeight = int(std::floor(cardWidth / kCardRatio));
    for (int i = 0; i < m_cards.size(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        m_cards[i]->setGeometry(kGridMargin + column * (cardWidth + kGridSpacing),
                                kGridMargin + row * (cardHeight + kGridSpacing), cardWidth, cardHeight);
    }
    setMinimumHeight(heightForWidth(width()));
}

}  // namespace kavsar::seller_dashboard
