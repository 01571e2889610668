#include "toolkit/charts/bar_chart.h"

#include "toolkit/charts/chart_mapping.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace toolkit::charts {

namespace {

constexpr int kMargin = 6;

double finite(double value) {
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

QList<QRectF> barRects(const QList<Bar>& bars, const QRectF& area, double fill) {
    QList<QRectF> rects;
    if (bars.isEmpty())
        return rects;
    double low = 0.0;
    double high = 0.0;
    for (const Bar& bar : bars) {
        low = std::min(low, finite(bar.value));
        high = std::max(high, finite(bar.value));
    }
    const LinearMap y{low, high > low ? high : low + 1.0, area.bottom(), area.top()};
    const double zero = y.map(0.0);
    const double slot = area.width() / double(bars.size());
    const double width = slot * std::clamp(fill, 0.0, 1.0);
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const double left = area.left() + slot * double(i) + (slot - width) / 2.0;
        const double top = y.map(finite(bars[i].value));
        rects.append(QRectF(QPointF(left, std::min(top, zero)), QPointF(left + width, std::max(top, zero))));
    }
    return rects;
}

BarChart::BarChart(QWidget* parent) : QWidget(parent) {}

void BarChart::setBars(QList<Bar> bars) {
    m_bars = std::move(bars);
    update();
}

QSize BarChart::sizeHint() const {
    return {240, 180};
}

void BarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const QRectF plot = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin - metrics.height() - kMargin);
    const QList<QRectF> rects = barRects(m_bars, plot);
    const double slot = m_bars.isEmpty() ? 0.0 : plot.width() / double(m_bars.size());
    painter.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        painter.setBrush(m_bars[i].color);
        painter.drawRect(rects[i]);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    for (qsizetype i = 0; i < m_bars.size(); ++i) {
        const QRectF under(plot.left() + slot * double(i), plot.bottom() + kMargin, slot, metrics.height());
        painter.drawText(under, Qt::AlignCenter, metrics.elidedText(m_bars[i].label, Qt::ElideRight, int(slot)));
    }
}

}  // namespace toolkit::charts
