#pragma once

#include "kit/widgets/widget_fwd.h"

namespace toolkit::router {
class Router;
}

namespace kavsar {

// The router that shows `widget` (the closest one among its parents); null outside any.
toolkit::router::Router* nearestRouter(QWidget* widget);

}  // namespace kavsar
