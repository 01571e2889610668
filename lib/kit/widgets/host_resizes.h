#pragma once

#include "kit/widgets/widget_fwd.h"

#include <functional>

class QObject;

namespace kavsar {

// Runs `run` after every resize of `host` for as long as `owner` lives: a widget laid over its
// host by hand (a notice bar, a column of toasts) keeps its place while the host changes size.
void runOnEachResize(QWidget& host, QObject& owner, std::function<void()> run);

}  // namespace kavsar
