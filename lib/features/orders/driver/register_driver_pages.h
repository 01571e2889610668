#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::orders {

// The driver's screen ("DeliveryScreen") over the application's objects.
void registerDriverPages(PageRegistry& pages, App& app);

}  // namespace kavsar::orders
