#include "kit/widgets/colour_pill.h"

#include <QPainter>

namespace kavsar {

ColourPill::ColourPill(const QColor& colour, QWidget* parent) : QLabel(parent), m_colour(colour) {
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
}

void ColourPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    if (text().isEmpty())
        return;
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace kavsar
