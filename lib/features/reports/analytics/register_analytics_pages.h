#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::reports {

// The sales analytics web page ("DuredUzScreen") and its AI chat ("DuredUzAiChatScreen").
void registerAnalyticsPages(PageRegistry& pages, App& app);

}  // namespace kavsar::reports
