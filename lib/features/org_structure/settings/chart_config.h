#pragma once

// The organisation chart's settings for one visit of the live page: made with the defaults
// when the page starts, changed in place by the settings panel, never stored.

#include "features/org_structure/utils/chart_curves.h"

#include <QColor>
#include <QList>
#include <QPen>
#include <QString>

#include <optional>

namespace kavsar::org_structure {

enum class ChartOrientation { topToBottom, leftToRight };

// Solid, or dashed with the pattern it was made with.
struct ArrowStyle {
    bool dashed = false;
    QList<qreal> pattern;

    bool operator==(const ArrowStyle&) const = default;
};

enum class DashPatternType { simple, complex, dotted };

struct ChartConfig {
    ChartOrientation orientation = ChartOrientation::topToBottom;
    qreal nodeSpacing = 20;
    qreal levelSpacing = 40;
    qreal cornerRadius = 8;
    int leafColumnCount = 4;
    ArrowStyle arrowStyle;
    QList<qreal> dashPattern{8, 4};
    qreal lineThickness = 2;
    bool enableDragging = true;
    bool enableZoom = true;
    qreal minScale = 0.5;
    qreal maxScale = 4;
    int animationDuration = 300;  // ms
    QEasingCurve animationCurve = ChartUtils::getCurveFromName(QStringLiteral("easeInOut"));
    bool enableRotation = false;
    bool constrainBounds = false;
    bool enableDoubleTapZoom = false;
    qreal doubleTapZoomFactor = 2;
    bool enableKeyboardControls = true;
    qreal keyboardPanDistance = 20;
    qreal keyboardZoomFactor = 1.1;
    bool enableKeyRepeat = true;
    int keyRepeatInitialDelay = 500;  // ms
    int keyRepeatInterval = 50;       // ms
    bool enableCtrlScrollZoom = true;
    bool enableFling = true;
    std::optional<QString> focusNodeId;
    qreal focusZoomLevel = 1.5;
    bool animateKeyboardTransitions = true;
    QEasingCurve keyboardAnimationCurve = ChartUtils::getCurveFromName(QStringLiteral("easeInOut"));
    int keyboardAnimationDuration = 300;  // ms
    bool invertArrowKeys = false;

    // The connectors' stroke: the primary colour, round ends, `lineThickness` wide when
    // dashed and 2 when solid.
    QPen getLinePaint(const QColor& primary) const;
    // A dashed style takes the current pattern again, so the chart sees a changed style.
    void updateDashedArrowStyle();
    DashPatternType patternType() const;
};

}  // namespace kavsar::org_structure
