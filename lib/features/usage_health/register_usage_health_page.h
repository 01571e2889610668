#pragma once

#include "kit/widgets/widget_fwd.h"

#include <functional>

namespace toolkit::router {
class Router;
}

namespace kavsar {
class App;
}

namespace kavsar::usage_health {

// The usage health page for the home screen's second tab; its fixes go through the router
// that `router` gives at the moment of the tap.
QWidget* makeUsageHealthPage(App& app, std::function<toolkit::router::Router*()> router, QWidget* parent);

}  // namespace kavsar::usage_health
