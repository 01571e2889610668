#include "toolkit/charts/chart_legend.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace toolkit::charts {

ChartLegend::ChartLegend(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChartLegend::setEntries(QList<LegendEntry> entries) {
    m_entries = std::move(entries);
    updateGeometry();
    update();
}

void ChartLegend::setMetrics(Metrics metrics) {
    m_metrics = metrics;
    updateGeometry();
    update();
}

QFont ChartLegend::textFont() const {
    QFont font(this->font());
    font.setPixelSize(m_metrics.textPixels);
    return font;
}

QList<QRect> ChartLegend::entryRects(int width) const {
    const QFontMetrics metrics(textFont());
    const int rowHeight = std::max(m_metrics.square, metrics.height());
    QList<QRect> rects;
    int x = 0;
    int y = 0;
    for (const LegendEntry& entry : m_entries) {
        const int entryWidth = m_metrics.square + m_metrics.squareGap + metrics.horizontalAdvance(entry.text);
        if (x > 0 && x + entryWidth > width) {
            x = 0;
            y += rowHeight + m_metrics.rowGap;
        }
        rects.append(QRect(x, y, entryWidth, rowHeight));
        x += entryWidth + m_metrics.entryGap;
    }
    return rects;
}

int ChartLegend::heightForWidth(int width) const {
    const QList<QRect> rects = entryRects(width);
    return rects.isEmpty() ? 0 : rects.last().bottom() + 1;
}

QSize ChartLegend::sizeHint() const {
    const QList<QRect> rects = entryRects(QWIDGETSIZE_MAX);
    if (rects.isEmpty())
        return {0, 0};
    return {rects.last().right() + 1, rects.last().bottom() + 1};
}

QSize ChartLegend::minimumSizeHint() const {
    int widest = 0;
    for (const QRect& rect : entryRects(0))
        widest = std::max(widest, rect.width());
    return {std::min(widest, 120), heightForWidth(width() > 0 ? width() : widest)};
}

void ChartLegend::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.setFont(textFont());
    const QList<QRect> rects = entryRects(width());
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const QRect& rect = rects[i];
        if (!rect.intersects(event->rect()))
            continue;
        const int squareTop = rect.top() + (rect.height() - m_metrics.square) / 2;
        painter.fillRect(QRect(rect.left(), squareTop, m_metrics.square, m_metrics.square), m_entries[i].color);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect text(rect.left() + m_metrics.square + m_metrics.squareGap, rect.top(),
                         rect.width() - m_metrics.square - m_metrics.squareGap, rect.height());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_entries[i].text);
    }
}

}  // namespace toolkit::charts
