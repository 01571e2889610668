#pragma once

#include "kit/widgets/widget_fwd.h"

namespace kavsar {

// Sets the widget's own font in bold, its other font settings kept.
void makeBold(QWidget& widget);

}  // namespace kavsar
