#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::tasks {

// TaskAddPage (the route "/task/add" and the HR home's tile) and TaskChatPage (the staff list).
void registerTaskCreationPages(PageRegistry& pages, App& app);

}  // namespace kavsar::tasks
