#include "features/learning/player/progress_ring.h"

#include "kit/style/app_style.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kavsar::learning {

ShareGauge::ShareGauge(double share, const QColor& color, QWidget* parent)
    : QWidget(parent), m_share(std::clamp(share, 0.0, 1.0)), m_color(color) {}

ProgressRing::ProgressRing(double share, const QColor& color, int size, QWidget* parent)
    : ShareGauge(share, color, parent) {
    setFixedSize(size, size);
}

void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int thickness = std::max(4, width() / 10);
    const QRectF ring = QRectF(rect()).adjusted(thickness, thickness, -thickness, -thickness);
    painter.setPen(QPen(QColor(0xEEEEEE), thickness));
    painter.drawEllipse(ring);
    QPen arc(color(), thickness);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    painter.drawArc(ring, 90 * 16, -static_cast<int>(share() * 360 * 16));
    if (!m_icon.isEmpty()) {
        const int side = width() / 2;
        const QIcon icon = AppStyle::icon(m_icon, color(), side);
        icon.paint(&painter, QRect((width() - side) / 2, (height() - side) / 2, side, side));
    }
    if (!text().isEmpty()) {
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(std::max(10, width() / 5));
        painter.setFont(font);
        painter.setPen(color());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
}

ShareBar::ShareBar(double share, const QColor& color, int height, QWidget* parent) : ShareGauge(share, color, parent) {
    setFixedHeight(height);
    setMinimumWidth(60);
}

void ShareBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xEEEEEE));
    painter.drawRoundedRect(rect(), radius, radius);
    painter.setBrush(color());
    painter.drawRoundedRect(QRectF(0, 0, width() * share(), height()), radius, radius);
    if (!text().isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(QRectF(8, 0, std::max<qreal>(width() * share() - 8, 0), height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}

}  // namespace kavsar::learning
