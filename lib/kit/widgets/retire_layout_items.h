#pragma once

#include "kit/widgets/widget_fwd.h"

class QLayout;

namespace kavsar {

// Empties a layout that is drawn anew from inside a signal of one of its own widgets: every
// item but the last `kept` ones (a closing stretch) is taken out, its widget let go by
// retireWidget, so the layout is empty at once and the widgets are deleted only once the event
// at hand is over.
void retireLayoutItems(QLayout& layout, int kept = 0);

}  // namespace kavsar
