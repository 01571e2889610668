#include "features/role_dashboards/panels/zone_frame.h"

#include <QMouseEvent>
#include <QPainter>

namespace kavsar::role_dashboards {

ZoneFrame::ZoneFrame(QWidget* parent) : QFrame(parent) {}

void ZoneFrame::setLook(const QColor& fill, const QColor& frame, int frameWidth) {
    if (m_fill == fill && m_frame == frame && m_frameWidth == frameWidth)
        return;
    m_fill = fill;
    m_frame = frame;
    m_frameWidth = frameWidth;
    update();
}

void ZoneFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = m_frameWidth / 2.0;
    painter.setPen(QPen(m_frame, m_frameWidth));
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 12, 12);
}

void ZoneFrame::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void ZoneFrame::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    if (tap)
        Q_EMIT tapped();
}

}  // namespace kavsar::role_dashboards
