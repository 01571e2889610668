#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::orders {

// The orders page ("WaitingScreen").
void registerWaitingPages(PageRegistry& pages, App& app);

}  // namespace kavsar::orders
