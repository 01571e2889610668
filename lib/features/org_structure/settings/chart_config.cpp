#include "features/org_structure/settings/chart_config.h"

#include <cmath>

namespace kavsar::org_structure {

QPen ChartConfig::getLinePaint(const QColor& primary) const {
    QPen pen(primary);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setWidthF(arrowStyle.dashed ? lineThickness : 2);
    if (arrowStyle.dashed && arrowStyle.pattern.size() >= 2) {
        // QPen counts its dashes in pen widths; the pattern is in chart units.
        QList<qreal> units;
        for (qreal length : arrowStyle.pattern)
            units << std::max(length, 0.01) / pen.widthF();
        if (units.size() % 2)
            units << units.back();
        pen.setDashPattern(units);
    }
    return pen;
}

void ChartConfig::updateDashedArrowStyle() {
    if (arrowStyle.dashed)
        arrowStyle = ArrowStyle{true, dashPattern};
}

DashPatternType ChartConfig::patternType() const {
    if (dashPattern.size() > 2)
        return DashPatternType::complex;
    if (dashPattern.isEmpty() || std::isnan(dashPattern.front()) || dashPattern.front() > 1)
        return DashPatternType::simple;
    return DashPatternType::dotted;
}

}  // namespace kavsar::org_structure
