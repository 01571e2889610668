#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::orders {

// The delivery cars page ("CarsScreen").
void registerCarPages(PageRegistry& pages, App& app);

}  // namespace kavsar::orders
