#include "toolkit/charts/line_chart.h"

#include "toolkit/charts/chart_labels.h"
#include "toolkit/charts/smooth_path.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace toolkit::charts {

namespace {

constexpr int kTopRoom = 8;
constexpr double kLineWidth = 3.0;
constexpr double kDotRadius = 4.0;
constexpr double kRingWidth = 2.0;
constexpr int kAxisFontPixels = 10;
constexpr int kTooltipFontPixels = 12;
constexpr int kBottomLabelGap = 6;
// Tooltips reach this far either side of their position, at most; positions this far out of
// view are drawn too, so a tooltip cut by the exposed edge is finished.
constexpr int kTooltipReach = 160;
const QColor kGridColor(0xE0, 0xE0, 0xE0);
const QColor kAxisTextColor(0x61, 0x61, 0x61);

QFont pixelFont(const QFont& base, int pixels, bool bold) {
    QFont font(base);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QPolygonF straightArea(const QList<QPointF>& points, qsizetype from, qsizetype to, double base) {
    QPolygonF area;
    area.append(QPointF(points[from].x(), base));
    for (qsizetype i = from; i <= to; ++i)
        area.append(points[i]);
    area.append(QPointF(points[to].x(), base));
    return area;
}

}  // namespace

LineChart::LineChart(QWidget* parent) : QWidget(parent), m_scale(fixedScale(0, 0)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void LineChart::setSeries(QList<ChartSeries> series) {
    m_series = std::move(series);
    m_count = 0;
    for (const ChartSeries& one : m_series)
        m_count = std::max(m_count, int(one.values.size()));
    updateGeometry();
    update();
}

void LineChart::setValueRange(double min, double max) {
    m_scale = fixedScale(min, max);
    update();
}

void LineChart::setPositionWidth(int pixels) {
    m_positionWidth = std::max(pixels, 1);
    updateGeometry();
    update();
}

void LineChart::setChartHeight(int pixels) {
    m_height = std::max(pixels, m_bottomRoom + kTopRoom + 1);
    updateGeometry();
    update();
}

void LineChart::setAxisRoom(int left, int bottom) {
    m_leftRoom = std::max(left, 0);
    m_bottomRoom = std::max(bottom, 0);
    update();
}

void LineChart::setValueLabels(std::function<QString(double)> text) {
    m_valueText = std::move(text);
    update();
}

void LineChart::setPositionLabels(std::function<QString(int)> text) {
    m_positionText = std::move(text);
    update();
}

void LineChart::setTooltips(std::function<QList<TooltipLine>(int)> lines) {
    m_tooltip = std::move(lines);
    update();
}

void LineChart::setPositionLabelLines(std::function<QList<TooltipLine>(int)> lines) {
    m_positionLines = std::move(lines);
    update();
}

QList<TooltipLine> LineChart::positionLabelLinesAt(int position) const {
    return m_positionLines && position >= 0 && position < m_count ? m_positionLines(position) : QList<TooltipLine>();
}

void LineChart::setStraightLines(bool straight) {
    m_straight = straight;
    update();
}

void LineChart::setFilledTooltips(bool filled, int maxTextWidth) {
    m_filledTooltips = filled;
    m_tooltipTextWidth = std::max(maxTextWidth, 1);
    update();
}

QString LineChart::valueLabel(double value) const {
    return m_valueText ? m_valueText(value) : compactNumber(value);
}

QString LineChart::positionLabel(int position) const {
    return m_positionText && position >= 0 && position < m_count ? m_positionText(position) : QString();
}

QList<TooltipLine> LineChart::tooltipAt(int position) const {
    return m_tooltip && position >= 0 && position < m_count ? m_tooltip(position) : QList<TooltipLine>();
}

int LineChart::widthWanted() const {
    return m_positionWidth * std::max(m_count, 1);
}

QSize LineChart::sizeHint() const {
    return {widthWanted(), m_height};
}

QSize LineChart::minimumSizeHint() const {
    return sizeHint();
}

PlotMapping LineChart::plotMapping() const {
    // Half a position's width on either side, so the first and last dots are not cut.
    const double inset = m_positionWidth / 2.0;
    const double left = std::min(double(m_leftRoom) + inset, std::max(width() - inset, 0.0));
    const double right = std::max(left, width() - inset);
    const double bottom = std::max(double(kTopRoom), double(height() - m_bottomRoom));
    PlotMapping plot;
    plot.area = QRectF(QPointF(left, kTopRoom), QPointF(right, bottom));
    plot.xMin = 0;
    plot.xMax = std::max(m_count - 1, 0);
    plot.yMin = m_scale.min;
    plot.yMax = m_scale.max;
    return plot;
}

double LineChart::valueAt(int series, int position) const {
    if (series < 0 || series >= m_series.size())
        return 0.0;
    const QList<double>& values = m_series[series].values;
    if (position < 0 || position >= values.size() || !std::isfinite(values[position]))
        return 0.0;
    return values[position];
}

QPointF LineChart::pointAt(int series, int position) const {
    return plotMapping().map(position, valueAt(series, position));
}

QList<QPointF> LineChart::pointsOf(int series, IndexRange range) const {
    const PlotMapping plot = plotMapping();
    const LinearMap x = plot.xMap();
    const LinearMap y = plot.yMap();
    QList<QPointF> points;
    points.reserve(range.last - range.first + 1);
    for (int i = range.first; i <= range.last; ++i)
        points.append(QPointF(x.map(i), y.map(valueAt(series, i))));
    return points;
}

const LineChart::Fonts& LineChart::fonts() const {
    if (!m_fonts) {
        const QFont axis = pixelFont(font(), kAxisFontPixels, false);
        const QFont tooltip = pixelFont(font(), kTooltipFontPixels, true);
        m_fonts.emplace(Fonts{axis, tooltip, QFontMetricsF(axis), QFontMetricsF(tooltip)});
    }
    return *m_fonts;
}

void LineChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        m_fonts.reset();
    QWidget::changeEvent(event);
}

void LineChart::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintExposed(painter, event->rect());
}

void LineChart::paintExposed(QPainter& painter, const QRect& exposed) const {
    painter.save();
    painter.setClipRect(exposed);
    painter.setRenderHint(QPainter::Antialiasing);
    const PlotMapping plot = plotMapping();
    const IndexRange shown = visibleIndexes(plot, m_count, exposed.left(), exposed.right(), 1);
    paintGrid(painter, exposed, shown);
    paintAxisLabels(painter, exposed, shown);
    paintSeries(painter, shown);
    if (m_tooltip && m_count > 0) {
        const double step = m_count > 1 ? plot.area.width() / (m_count - 1) : plot.area.width();
        const int reach = 1 + int(std::ceil(kTooltipReach / std::max(step, 1.0)));
        paintTooltips(painter, visibleIndexes(plot, m_count, exposed.left(), exposed.right(), reach));
    }
    painter.restore();
}

void LineChart::paintGrid(QPainter& painter, const QRect& exposed, IndexRange shown) const {
    const PlotMapping plot = plotMapping();
    const LinearMap y = plot.yMap();
    QPen pen(kGridColor, 1.0);
    painter.setPen(pen);
    const double left = std::max(plot.area.left(), double(exposed.left()));
    const double right = std::min(plot.area.right(), double(exposed.right() + 1));
    if (left <= right) {
        for (const double tick : m_scale.ticks()) {
            const double at = y.map(tick);
            painter.drawLine(QPointF(left, at), QPointF(right, at));
        }
    }
    const LinearMap x = plot.xMap();
    for (int i = shown.first; i <= shown.last; ++i) {
        const double at = x.map(i);
        painter.drawLine(QPointF(at, plot.area.top()), QPointF(at, plot.area.bottom()));
    }
}

void LineChart::paintAxisLabels(QPainter& painter, const QRect& exposed, IndexRange shown) const {
    const PlotMapping plot = plotMapping();
    painter.setPen(kAxisTextColor);
    painter.setFont(fonts().axis);
    const QFontMetricsF& metrics = fonts().axisMetrics;
    if (exposed.left() < m_leftRoom) {
        const LinearMap y = plot.yMap();
        for (const double tick : m_scale.ticks()) {
            const QString text = valueLabel(tick);
            const QRectF box(0, y.map(tick) - metrics.height() / 2.0, m_leftRoom - 4, metrics.height());
            painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }
    const LinearMap x = plot.xMap();
    const double top = plot.area.bottom() + kBottomLabelGap;
    if (m_positionLines) {
        for (int i = shown.first; i <= shown.last; ++i) {
            const QList<TooltipLine> lines = positionLabelLinesAt(i);
            for (int l = 0; l < lines.size(); ++l) {
                painter.setPen(lines[l].color);
                const double width = metrics.horizontalAdvance(lines[l].text);
                painter.drawText(QPointF(x.map(i) - width / 2.0, top + l * metrics.height() + metrics.ascent()),
                                 lines[l].text);
            }
        }
        return;
    }
    if (!m_positionText)
        return;
    for (int i = shown.first; i <= shown.last; ++i) {
        const QString text = positionLabel(i);
        if (text.isEmpty())
            continue;
        painter.drawText(QPointF(x.map(i) - metrics.horizontalAdvance(text) / 2.0, top + metrics.ascent()), text);
    }
}

void LineChart::paintSeries(QPainter& painter, IndexRange shown) const {
    if (shown.isEmpty())
        return;
    const PlotMapping plot = plotMapping();
    const double base = plot.yMap().map(std::clamp(0.0, m_scale.min, m_scale.max));
    // One neighbour more on each side than drawn, so the slopes at the drawn ends are those
    // of the whole curve.
    const IndexRange built{std::max(shown.first - 1, 0), std::min(shown.last + 1, m_count - 1)};
    const qsizetype from = shown.first - built.first;
    const qsizetype to = from + (shown.last - shown.first);
    for (int s = 0; s < m_series.size(); ++s) {
        const QColor color = m_series[s].color;
        const QList<QPointF> points = pointsOf(s, built);
        QColor fill = color;
        fill.setAlphaF(0.2f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // A faint fill shows no jagged edge; unsmoothed it costs a fraction of the paint.
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (m_straight)
            painter.drawPolygon(straightArea(points, from, to, base));
        else
            painter.drawPath(areaUnder(points, from, to, base));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (m_straight)
            painter.drawPolyline(points.constData() + from, int(to - from + 1));
        else
            painter.drawPath(smoothPath(points, from, to));
        painter.setPen(QPen(Qt::white, kRingWidth));
        painter.setBrush(color);
        for (qsizetype i = from; i <= to; ++i)
            painter.drawEllipse(points[i], kDotRadius, kDotRadius);
    }
    painter.setBrush(Qt::NoBrush);
}

void LineChart::paintTooltips(QPainter& painter, IndexRange shown) const {
    painter.setFont(fonts().tooltip);
    const QFontMetricsF& metrics = fonts().tooltipMetrics;
    const PlotMapping plot = plotMapping();
    for (int i = shown.first; i <= shown.last; ++i) {
        const QList<TooltipLine> lines = tooltipAt(i);
        if (lines.isEmpty())
            continue;
        // Text drawn at a point, measured once: drawing into a rectangle with alignment lays
        // each line out again, which was most of a paint.
        QVarLengthArray<double, 4> widths;
        double textWidth = 0;
        for (const TooltipLine& line : lines) {
            widths.append(metrics.horizontalAdvance(line.text));
            textWidth = std::max(textWidth, widths.last());
        }
        if (m_filledTooltips)
            textWidth = std::min(textWidth, double(m_tooltipTextWidth));
        const double boxWidth = textWidth + 16;
        const double boxHeight = lines.size() * metrics.height() + 8;
        double highest = plot.area.bottom();
        double lowest = plot.area.top();
        for (int s = 0; s < m_series.size(); ++s) {
            const double at = pointAt(s, i).y();
            highest = std::min(highest, at);
            lowest = std::max(lowest, at);
        }
        const double x = plot.xMap().map(i);
        double top = highest - kDotRadius - kTooltipGap - boxHeight;
        if (top < 0)
            top = std::min(lowest + kDotRadius + kTooltipGap, height() - boxHeight);
        const double left = std::clamp(x - boxWidth / 2, 0.0, std::max(width() - boxWidth, 0.0));
        const QRectF box(left, top, boxWidth, boxHeight);
        if (m_filledTooltips) {
            paintFilledTooltip(painter, box, lines);
            continue;
        }
        painter.setPen(QPen(QColor(0xCF, 0xD8, 0xDC), 1.0));
        painter.setBrush(QColor(255, 255, 255, 235));
        painter.drawRoundedRect(box, 6, 6);
        for (int l = 0; l < lines.size(); ++l) {
            painter.setPen(lines[l].color);
            const QPointF baseline(box.center().x() - widths[l] / 2.0, box.top() + 4 + l * metrics.height() + metrics.ascent());
            painter.drawText(baseline, lines[l].text);
        }
    }
    painter.setBrush(Qt::NoBrush);
}

void LineChart::paintFilledTooltip(QPainter& painter, const QRectF& box, const QList<TooltipLine>& lines) const {
    const QFontMetricsF& metrics = fonts().tooltipMetrics;
    const double lineHeight = (box.height() - 8) / std::max<qsizetype>(lines.size(), 1);
    painter.setPen(Qt::NoPen);
    for (int l = 0; l < lines.size(); ++l) {
        const QRectF band(box.left(), box.top() + 4 + l * lineHeight, box.width(), lineHeight);
        painter.setBrush(lines[l].color);
        painter.drawRoundedRect(band, 6, 6);
    }
    painter.setPen(Qt::white);
    for (int l = 0; l < lines.size(); ++l) {
        const QString text = metrics.elidedText(lines[l].text, Qt::ElideRight, m_tooltipTextWidth);
        const double width = metrics.horizontalAdvance(text);
        const QPointF baseline(box.center().x() - width / 2.0, box.top() + 4 + l * lineHeight + metrics.ascent());
        painter.drawText(baseline, text);
    }
    painter.setBrush(Qt::NoBrush);
}

}  // namespace toolkit::charts
