#pragma once

#include "kit/widgets/widget_fwd.h"

namespace kavsar {

// A frameless scroll area that fills `page` edge to edge, its content sized to it: for pages
// whose whole body scrolls. The caller puts the content in.
QScrollArea* scrollFillingPage(QWidget& page);

}  // namespace kavsar
