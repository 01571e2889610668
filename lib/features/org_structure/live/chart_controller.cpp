#include "features/org_structure/live/chart_controller.h"

#include "features/org_structure/live/chart_painting.h"

#include <QPainter>

#include <algorithm>

namespace kavsar::org_structure {

ChartController::ChartController(ChartItems items, const ChartConfig& config, QObject* parent)
    : QObject(parent), m_items(std::move(items)) {
    // Every new chart starts top to bottom; the orientation follows the settings' choice.
    m_options.nodeSpacing = config.nodeSpacing;
    m_options.levelSpacing = config.levelSpacing;
    m_options.leafColumnCount = config.leafColumnCount;
    m_layout = layoutChart(m_items, m_options, m_folded);
}

void ChartController::updateItem(const ChartItem& item) {
    bool replaced = false;
    for (ChartItem& existing : m_items) {
        if (existing.id == item.id) {
            existing = item;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_items.append(item);
    layOut(false);
}

void ChartController::relayout() {
    layOut(true);
}

void ChartController::toggleChildren(const QString& id) {
    if (!m_folded.remove(id))
        m_folded.insert(id);
    layOut(false);
}

template <typename Value>
void ChartController::setOption(Value ChartLayoutOptions::*option, Value value) {
    m_options.*option = value;
    layOut(true);
}

void ChartController::setOrientation(ChartOrientation orientation) {
    setOption(&ChartLayoutOptions::orientation, orientation);
}

void ChartController::setNodeSpacing(qreal spacing) {
    setOption(&ChartLayoutOptions::nodeSpacing, spacing);
}

void ChartController::setLevelSpacing(qreal spacing) {
    setOption(&ChartLayoutOptions::levelSpacing, spacing);
}

void ChartController::setLeafColumnCount(int count) {
    setOption(&ChartLayoutOptions::leafColumnCount, count);
}

void ChartController::centreNode(const QString& id, qreal zoom) {
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items[i].id == id && !m_layout.boxes[i].isEmpty()) {
            Q_EMIT centreNodeRequested(m_layout.boxes[i], zoom);
            return;
        }
    }
}

QImage ChartController::exportImage(const ChartConfig& config, const QColor& lineColour) const {
    if (m_layout.bounds.isEmpty())
        return {};
    const QRectF area = m_layout.bounds.adjusted(-20, -20, 20, 20);
    // A very large chart is drawn smaller rather than as an image no printer could take.
    const qreal scale = std::min(1.0, 8000 / std::max(area.width(), area.height()));
    QImage image((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    paintChart(painter, {m_items, m_layout, m_options, config, lineColour, -1, -1, nullptr, m_shownName}, area, scale);
    return image;
}

void ChartController::layOut(bool centre) {
    m_layout = layoutChart(m_items, m_options, m_folded);
    Q_EMIT layoutChanged(centre);
}

}  // namespace kavsar::org_structure
