#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::orders {

// The delivery cars page ("CarsScreen") and one car's day ("CarDetailsScreen").
void registerCarPages(PageRegistry& pages, App& app);

}  // namespace kavsar::orders
