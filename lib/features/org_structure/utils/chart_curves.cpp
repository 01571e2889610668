#include "features/org_structure/utils/chart_curves.h"

#include <QPointF>

namespace kavsar::org_structure::ChartUtils {

namespace {

QEasingCurve bezier(qreal x1, qreal y1, qreal x2, qreal y2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

const QList<std::pair<QString, QEasingCurve>>& curves() {
    static const QList<std::pair<QString, QEasingCurve>> list{
        {QStringLiteral("easeInOut"), bezier(0.42, 0, 0.58, 1)},
        {QStringLiteral("easeIn"), bezier(0.42, 0, 1, 1)},
        {QStringLiteral("easeOut"), bezier(0, 0, 0.58, 1)},
        {QStringLiteral("linear"), QEasingCurve(QEasingCurve::Linear)},
        {QStringLiteral("elasticIn"), QEasingCurve(QEasingCurve::InElastic)},
        {QStringLiteral("elasticOut"), QEasingCurve(QEasingCurve::OutElastic)},
        {QStringLiteral("bounceIn"), QEasingCurve(QEasingCurve::InBounce)},
        {QStringLiteral("bounceOut"), QEasingCurve(QEasingCurve::OutBounce)},
    };
    return list;
}

}  // namespace

const QList<CurveChoice>& curveChoices() {
    static const QList<CurveChoice> list{
        {QStringLiteral("easeInOut"), QStringLiteral("Ease In Out")},
        {QStringLiteral("easeIn"), QStringLiteral("Ease In")},
        {QStringLiteral("easeOut"), QStringLiteral("Ease Out")},
        {QStringLiteral("linear"), QStringLiteral("Linear")},
        {QStringLiteral("elasticIn"), QStringLiteral("Elastic In")},
        {QStringLiteral("elasticOut"), QStringLiteral("Elastic Out")},
        {QStringLiteral("bounceIn"), QStringLiteral("Bounce In")},
        {QStringLiteral("bounceOut"), QStringLiteral("Bounce Out")},
    };
    return list;
}

QString getCurveName(const QEasingCurve& curve) {
    for (const auto& [name, known] : curves()) {
        if (known == curve)
            return name;
    }
    return QStringLiteral("linear");
}

QEasingCurve getCurveFromName(const QString& name) {
    for (const auto& [known, curve] : curves()) {
        if (known == name)
            return curve;
    }
    return QEasingCurve(QEasingCurve::Linear);
}

}  // namespace kavsar::org_structure::ChartUtils
