#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::orders {

// The sales agent's home ("AgentDashboardPage").
void registerAgentPages(PageRegistry& pages, App& app);

}  // namespace kavsar::orders
