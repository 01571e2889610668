#pragma once

#include "kit/widgets/widget_fwd.h"

#include <functional>

namespace kavsar {

// Runs `run` the first time `widget` is shown after this call, and never again: a page that
// reads its data only once it is on screen, a card that plays its entrance once.
void runWhenFirstShown(QWidget& widget, std::function<void()> run);

}  // namespace kavsar
