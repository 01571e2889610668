#include "toolkit/charts/radar_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit::charts {

namespace {

constexpr double kRadarTitleReach = 0.2;  // of the radius, beyond the rim
constexpr int kRadarTitlePixels = 13;
constexpr double kRadarOutlineWidth = 2.0;
constexpr double kRadarDotRadius = 3.0;
const QColor kRadarGrid(0x9E, 0x9E, 0x9E);
const QColor kRadarTitle(0, 0, 0, 222);

double radarValue(const RadarDataSet& set, int axis) {
    if (axis < 0 || axis >= set.values.size())
        return 0.0;
    const double value = set.values[axis];
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

}  // namespace

RadarChart::RadarChart(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RadarChart::setAxes(QStringList titles) {
    m_axes = std::move(titles);
    update();
}

void RadarChart::setDataSets(QList<RadarDataSet> sets) {
    m_sets = std::move(sets);
    update();
}

double RadarChart::scaleMax() const {
    double largest = 0.0;
    for (const RadarDataSet& set : m_sets) {
        for (int axis = 0; axis < m_axes.size(); ++axis)
            largest = std::max(largest, radarValue(set, axis));
    }
    return largest > 0 ? largest : 1.0;
}

int RadarChart::heightForWidth(int width) const {
    return int(std::lround(width / 1.3));
}

double RadarChart::radius() const {
    // Room for two lines of title above and below, and a title's width at the sides.
    const QFontMetricsF metrics(font());
    const double side = std::min(width() - 2 * metrics.horizontalAdvance(QStringLiteral("0000000000")),
                                 height() - 4.0 * metrics.height());
    return std::max(side / 2.0 / (1.0 + kRadarTitleReach), 1.0);
}

QPointF RadarChart::centre() const {
    return {width() / 2.0, height() / 2.0};
}

QPointF RadarChart::spoke(int axis, double fraction) const {
    const int count = std::max(int(m_axes.size()), 1);
    const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * axis / count;
    const double r = radius() * fraction;
    return centre() + QPointF(r * std::cos(angle), r * std::sin(angle));
}

QPointF RadarChart::pointAt(int set, int axis) const {
    if (set < 0 || set >= m_sets.size())
        return centre();
    return spoke(axis, radarValue(m_sets[set], axis) / scaleMax());
}

void RadarChart::paintEvent(QPaintEvent*) {
    if (m_axes.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int count = int(m_axes.size());
    painter.setPen(QPen(kRadarGrid, 1.0));
    painter.setBrush(Qt::NoBrush);
    for (const double ring : {0.5, 1.0})
        painter.drawEllipse(centre(), radius() * ring, radius() * ring);
    for (int axis = 0; axis < count; ++axis)
        painter.drawLine(centre(), spoke(axis, 1.0));
    for (int s = 0; s < m_sets.size(); ++s) {
        QPolygonF shape;
        for (int axis = 0; axis < count; ++axis)
            shape.append(pointAt(s, axis));
        QColor fill = m_sets[s].color;
        fill.setAlphaF(0.25f);
        painter.setBrush(fill);
        painter.setPen(QPen(m_sets[s].color, kRadarOutlineWidth));
        painter.drawPolygon(shape);
        painter.setBrush(m_sets[s].color);
        painter.setPen(Qt::NoPen);
        for (const QPointF& point : shape)
            painter.drawEllipse(point, kRadarDotRadius, kRadarDotRadius);
    }
    QFont title = font();
    title.setPixelSize(kRadarTitlePixels);
    title.setWeight(QFont::DemiBold);
    painter.setFont(title);
    painter.setPen(kRadarTitle);
    const QFontMetricsF metrics(title);
    for (int axis = 0; axis < count; ++axis) {
        const QPointF at = spoke(axis, 1.0 + kRadarTitleReach);
        const QStringList lines = m_axes[axis].split(QLatin1Char('\n'));
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const QRectF box(at.x() - widest / 2.0, at.y() - lines.size() * metrics.height() / 2.0, widest,
                         lines.size() * metrics.height());
        painter.drawText(box, Qt::AlignCenter, m_axes[axis]);
    }
}

}  // namespace toolkit::charts
