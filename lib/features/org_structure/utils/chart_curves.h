#pragma once

// The eight easing curves the chart settings offer, by name and by shown label.

#include <QEasingCurve>
#include <QList>
#include <QString>

namespace kavsar::org_structure::ChartUtils {

struct CurveChoice {
    QString name;
    QString label;
};

// In the order the settings offer them.
const QList<CurveChoice>& curveChoices();

// "linear" for a curve that is none of the eight.
QString getCurveName(const QEasingCurve& curve);
// The linear curve for a name that is none of the eight.
QEasingCurve getCurveFromName(const QString& name);

}  // namespace kavsar::org_structure::ChartUtils
