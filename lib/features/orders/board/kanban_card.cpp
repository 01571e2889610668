#include "features/orders/board/kanban_card.h"

#include "core/translation/tr.h"
#include "features/orders/board/board_texts.h"
#include "features/orders/board/board_ticker.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/count_words.h"
#include "kit/widgets/elided_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kavsar::orders {

namespace {

constexpr QRgb kRunningText = 0xFF16834B;
constexpr QRgb kRunningBackground = 0xFFEAF7F0;
constexpr QRgb kDueText = 0xFFB42318;
constexpr QRgb kDueBackground = 0xFFFFF1F0;
constexpr QRgb kNewestBackground = 0xFFF0FBF5;
constexpr QRgb kNewestBorder = 0xFF9AD9B5;
constexpr QRgb kCardBorder = 0xFFE2E7EE;
constexpr int kIconSize = 14;

QLabel* infoLine(const QString& icon, const QString& text, QWidget* parent, const QString& name) {
    auto* row = new QWidget(parent);
    auto* layout = flushRow(row, 6);
    auto* mark = new QLabel(row);
    AppStyle::setIcon(*mark, icon, QColor::fromRgba(0xFF6B7280), kIconSize);
    layout->addWidget(mark);
    // A line longer than the column (a long translation, a large sum) is cut with an ellipsis
    // instead of widening the card past its column.
    auto* label = new ElidedLabel(text, row);
    label->setObjectName(name);
    layout->addWidget(label, 1);
    parent->layout()->addWidget(row);
    return label;
}

}  // namespace

KanbanDeliveryCountdown::KanbanDeliveryCountdown(qint64 deliveryDate, BoardTicker& ticker, const Tr& tr,
                                                 QWidget* parent)
    : QWidget(parent), m_deliveryDate(deliveryDate), m_ticker(ticker), m_tr(tr) {
    setObjectName(QStringLiteral("kanbanCountdown"));
    refresh(ticker.now());
}

void KanbanDeliveryCountdown::setDeliveryDate(qint64 deliveryDate) {
    if (deliveryDate == m_deliveryDate)
        return;
    m_deliveryDate = deliveryDate;
    refresh(m_ticker.now());
}

void KanbanDeliveryCountdown::refresh(qint64 now) {
    const std::optional<QString> left = countdownText(m_deliveryDate - now, m_tr);
    const bool due = !left;
    QString text = left ? *left : m_tr.text(QStringLiteral("order_board.time_up"));
    if (text == m_text && due == m_due)
        return;
    const bool resized = text.size() != m_text.size() || due != m_due;
    m_text = std::move(text);
    m_due = due;
    if (resized)
        updateGeometry();
    update();
}

void KanbanDeliveryCountdown::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh(m_ticker.now());
}

QSize KanbanDeliveryCountdown::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(m_text) + kIconSize + 16, qMax(metrics.height(), kIconSize) + 6};
}

void KanbanDeliveryCountdown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = QColor::fromRgba(m_due ? kDueText : kRunningText);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.fillPath(pill, QColor::fromRgba(m_due ? kDueBackground : kRunningBackground));
    // Drawn once for every countdown of the program: a tick repaints many of them.
    static const QPixmap running =
        AppStyle::icon(QStringLiteral("timer"), QColor::fromRgba(kRunningText), kIconSize).pixmap(kIconSize);
    static const QPixmap due =
        AppStyle::icon(QStringLiteral("timer_off"), QColor::fromRgba(kDueText), kIconSize).pixmap(kIconSize);
    painter.drawPixmap(QRect(5, (height() - kIconSize) / 2, kIconSize, kIconSize), m_due ? due : running);
    painter.setPen(ink);
    painter.drawText(rect().adjusted(kIconSize + 9, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

DraggableOrderCard::DraggableOrderCard(const Waiting& order, BoardTicker& ticker, const Tr& tr,
                                       const AppNumberFormatter& money, QWidget* parent)
    : QFrame(parent), m_order(order), m_name(order.customerName) {
    setObjectName(QStringLiteral("kanbanCard"));
    setProperty("waitingId", order.id);
    setAttribute(Qt::WA_StyledBackground, false);
    setCursor(Qt::OpenHandCursor);
    auto* layout = insetColumn(this, 12, 10, 4);

    auto* head = new QHBoxLayout;
    if (m_name.isEmpty())
        m_name = tr.text(QStringLiteral("order_board.no_customer"));
    m_nameLabel = plainLabel(m_name, this, QStringLiteral("kanbanCardName"));
    m_nameLabel->setToolTip(m_name);
    // The name gives way to the card's width and is cut with an ellipsis instead.
    m_nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    makeBold(*m_nameLabel);
    head->addWidget(m_nameLabel, 1);
    auto* handle = new QLabel(this);
    AppStyle::setIcon(*handle, QStringLiteral("drag_indicator"), QColor::fromRgba(0xFF9CA3AF), 18);
    head->addWidget(handle);
    layout->addLayout(head);

    m_newestLabel = plainLabel(tr.text(QStringLiteral("order_board.newest")), this, QStringLiteral("kanbanNewest"));
    m_newestLabel->hide();
    layout->addWidget(m_newestLabel);

    auto* arrival = new QWidget(this);
    auto* arrivalLayout = flushRow(arrival, 6);
    auto* clock = new QLabel(arrival);
    AppStyle::setIcon(*clock, QStringLiteral("schedule"), QColor::fromRgba(0xFF6B7280), kIconSize);
    arrivalLayout->addWidget(clock);
    m_arrived = new ElidedLabel(tr.text(QStringLiteral("order_board.arrived"))
                                    .replace(QStringLiteral("{time}"), arrivalText(order.createdAt, ticker.now(), tr)),
                                arrival);
    m_arrived->setObjectName(QStringLiteral("kanbanArrival"));
    arrivalLayout->addWidget(m_arrived, 1);
    m_arrivalRow = arrivalLayout;
    layout->addWidget(arrival);
    if (order.deliveryDate >= 1) {
        m_countdown = new KanbanDeliveryCountdown(order.deliveryDate, ticker, tr, arrival);
        arrivalLayout->addWidget(m_countdown);
        m_countdownLine = new QWidget(this);
        auto* line = new QHBoxLayout(m_countdownLine);
        line->setContentsMargins(kIconSize + arrivalLayout->spacing(), 0, 0, 0);
        line->addStretch(1);
        layout->addWidget(m_countdownLine);
        m_countdownLine->hide();
    }

    infoLine(QStringLiteral("payments"), orderMoney(order.totalSum, tr, money), this, QStringLiteral("kanbanTotal"));
    infoLine(
        QStringLiteral("account_balance_wallet"),
        tr.text(QStringLiteral("order_board.advance"))
            .replace(QStringLiteral("{advance}"), orderMoney(order.advancePayment, tr, money))
            .replace(QStringLiteral("{rest}"), orderMoney(orderRemainder(order.totalSum, order.advancePayment), tr, money)),
        this, QStringLiteral("kanbanAdvance"));
    infoLine(QStringLiteral("local_shipping"), order.deliveryLabel(tr), this, QStringLiteral("kanbanDelivery"));
    infoLine(QStringLiteral("inventory_2"),
             countWords(tr, order.waitingProductList.size(), QStringLiteral("order_board.positions_forms")),
             this, QStringLiteral("kanbanPositions"));
}

void DraggableOrderCard::setNewest(bool newest) {
    if (newest == m_newest)
        return;
    m_newest = newest;
    setProperty("newest", newest);
    m_newestLabel->setVisible(newest);
    update();
}

void DraggableOrderCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    elideName();
    placeCountdown();
}

void DraggableOrderCard::placeCountdown() {
    if (!m_countdown)
        return;
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    const int spacing = m_arrivalRow->spacing();
    const int needed = kIconSize + spacing + m_arrived->fontMetrics().horizontalAdvance(m_arrived->fullText()) +
                       spacing + m_countdown->sizeHint().width();
    const bool below = needed > room;
    if (below == !m_countdownLine->isHidden())
        return;
    auto* line = static_cast<QHBoxLayout*>(m_countdownLine->layout());
    if (below) {
        line->insertWidget(0, m_countdown);
        m_countdownLine->show();
    } else {
        m_arrivalRow->addWidget(m_countdown);
        m_countdownLine->hide();
    }
    m_countdown->show();
}

void DraggableOrderCard::elideName() {
    const int room = qMax(0, m_nameLabel->width());
    m_nameLabel->setText(m_nameLabel->fontMetrics().elidedText(m_name, Qt::ElideRight, room));
}

void DraggableOrderCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = m_newest ? 1.4 : 1.0;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 12, 12);
    painter.fillPath(shape, m_newest ? QColor::fromRgba(kNewestBackground) : QColor(Qt::white));
    painter.setPen(QPen(QColor::fromRgba(m_newest ? kNewestBorder : kCardBorder), border));
    painter.drawPath(shape);
}

}  // namespace kavsar::orders
