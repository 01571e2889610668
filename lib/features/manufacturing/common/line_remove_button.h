#pragma once

// The "×" that takes a line off a recipe or a run.

#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <functional>

class QObject;

namespace kavsar::manufacturing {

// The button, showing `tip` as its tool tip. A press runs `remove` at the next turn of the event
// loop, as long as `owner` lives: the removal redraws the lines, this button among them, which
// must not happen inside its own click.
QPushButton* lineRemoveButton(const QString& tip, QObject& owner, std::function<void()> remove, QWidget* parent);

}  // namespace kavsar::manufacturing
