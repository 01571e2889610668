#pragma once

#include <QEasingCurve>

#include <functional>

class QObject;
class QVariantAnimation;

namespace kavsar {

// An animation of a number over `durationMs` along `curve`, owned by `owner`, that hands each
// value to `step` in `owner`'s context; its start and end are set by the caller.
QVariantAnimation* numberAnimation(QObject* owner, int durationMs, QEasingCurve curve,
                                   std::function<void(double)> step);

// A number animated once from `from` to `to`, started at once and deleted when it ends.
void animateNumber(QObject* owner, int durationMs, QEasingCurve curve, double from, double to,
                   std::function<void(double)> step);

}  // namespace kavsar
