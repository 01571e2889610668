#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::orders {

// The delivery recommendations ("CustomerDeliveryListPage").
void registerDeliveryPages(PageRegistry& pages, App& app);

}  // namespace kavsar::orders
