#include "features/org_structure/widgets/chart_node_widget.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kavsar::org_structure {

namespace {

const QColor kNodeBlue = QColor::fromRgba(0xFF2196F3);

}  // namespace

QColor ChartNodeWidget::nodeColour(const ChartItem& item) {
    return item.color.isValid() ? item.color : kNodeBlue;
}

QColor ChartNodeWidget::tint(DragState state) {
    switch (state) {
    case DragState::dragged:
        return QColor(0x4C, 0xAF, 0x50, 80);
    case DragState::underDragged:
        return QColor(0xF4, 0x43, 0x36, 80);
    case DragState::none:
        break;
    }
    return {};
}

void ChartNodeWidget::paint(QPainter& painter, const QRectF& box, const ChartItem& item, const QString& name,
                            qreal cornerRadius, DragState state, qreal scale) {
    const QColor colour = nodeColour(item);
    QColor border = colour;
    border.setAlpha(100);
    if (box.width() * scale < 24) {
        painter.fillRect(box, colour);
        return;
    }
    const qreal radius = std::clamp(cornerRadius, 0.0, std::min(box.width(), box.height()) / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawRoundedRect(box.translated(0, 3), radius, radius);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(border, 2));
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
    if (const QColor shade = tint(state); shade.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
    }
    if (box.width() * scale < 60)
        return;
    const qreal circle = 36;
    const qreal textHeight = 20;
    const qreal top = box.center().y() - (circle + 4 + textHeight) / 2;
    const QRectF disc(box.center().x() - circle / 2, top, circle, circle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(disc);
    QFont font = painter.font();
    font.setBold(true);
    if (!name.isEmpty()) {
        font.setPixelSize(18);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(disc, Qt::AlignCenter, name.left(1));
    }
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(0xFF111827));
    const QRectF nameBox(box.left() + 6, disc.bottom() + 4, box.width() - 12, textHeight);
    painter.drawText(nameBox, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(name, Qt::ElideRight, static_cast<int>(nameBox.width())));
}

}  // namespace kavsar::org_structure
