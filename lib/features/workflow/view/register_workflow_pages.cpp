#include "features/workflow/view/register_workflow_pages.h"

#include "features/workflow/view/workflow_config_screen.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::workflow {

void registerWorkflowPages(PageRegistry& pages, App& app) {
    // Each opening gets a provider of its own, which goes with the page.
    pages.add(QStringLiteral("WorkflowConfigScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<WorkflowConfigScreen>(request.client, app.tr(),
                                                      request.arguments.get<QString>(QStringLiteral("branchId")),
                                                      request.arguments.get<QString>(QStringLiteral("businessId")));
    });
}

}  // namespace kavsar::workflow
