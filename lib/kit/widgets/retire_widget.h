#pragma once

#include "kit/widgets/widget_fwd.h"

namespace kavsar {

// Lets a widget go once the event at hand is over: hidden and out of its parent at once, so
// layouts and findChild no longer see it, and deleted when control is back in the event loop.
// A view redrawn from inside a signal of one of its own children (a row's remove button, a
// retry) must let its old widgets go this way: deleted at once, the child would run on in
// freed memory. None is nothing to do.
void retireWidget(QWidget* widget);

}  // namespace kavsar
