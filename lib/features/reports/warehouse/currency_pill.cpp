#include "features/reports/warehouse/currency_pill.h"
#include "kit/widgets/number_animation.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace kavsar::reports {

CurrencyPill::CurrencyPill(std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent),
      m_onToggle(std::move(onToggle)),
      m_animation(numberAnimation(this, 250, QEasingCurve::Linear, [this](double value) {
          m_knob = value;
          update();
      })) {
    setObjectName(QStringLiteral("currencyPill"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void CurrencyPill::setDollars(bool dollars) {
    if (dollars == m_dollars)
        return;
    m_dollars = dollars;
    m_animation->stop();
    m_animation->setStartValue(m_knob);
    m_animation->setEndValue(dollars ? 1.0 : 0.0);
    m_animation->start();
}

void CurrencyPill::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onToggle)
        m_onToggle();
}

void CurrencyPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xEE, 0xEE, 0xEE));
    painter.drawRoundedRect(whole, whole.height() / 2, whole.height() / 2);
    const qreal half = whole.width() / 2;
    const QRectF knob(whole.left() + 2 + m_knob * (half - 2), whole.top() + 2, half - 2, whole.height() - 4);
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawRoundedRect(knob.translated(0, 1), knob.height() / 2, knob.height() / 2);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(knob, knob.height() / 2, knob.height() / 2);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(12);
    painter.setFont(font);
    const QRectF left(whole.left(), whole.top(), half, whole.height());
    const QRectF right(whole.left() + half, whole.top(), half, whole.height());
    painter.setPen(m_dollars ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x19, 0x76, 0xD2));
    painter.drawText(left, Qt::AlignCenter, QStringLiteral("UZS"));
    painter.setPen(m_dollars ? QColor(0x2E, 0x7D, 0x32) : QColor(0x9E, 0x9E, 0x9E));
    painter.drawText(right, Qt::AlignCenter, QStringLiteral("USD"));
}

}  // namespace kavsar::reports
