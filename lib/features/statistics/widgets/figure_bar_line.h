#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QMargins>
#include <QString>

namespace kavsar::statistics {

// Lays `line` out as one line of a bar comparison, `margins` around it: `label` cut to the
// title column's width, then a bar `barHeight` high filled to `fraction` in `colour`, named after
// the line with "Fill". The row it returns takes the line's figure after the bar.
QHBoxLayout* figureBarLine(QWidget& line, const QMargins& margins, const QString& label, double fraction,
                           const QColor& colour, int barHeight);

}  // namespace kavsar::statistics
