#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::orders {

// The delivery cars page ("CarsScreen") and one car's day ("CarDetailsScreen").
void registerCarPages(PageRegistry& pages, App& app);

}  // namespace kavsar::orders
