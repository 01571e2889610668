#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::workflow {

// The workflow designer.
void registerWorkflowPages(PageRegistry& pages, App& app);

}  // namespace kavsar::workflow
