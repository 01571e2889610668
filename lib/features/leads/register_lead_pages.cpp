#include "features/leads/register_lead_pages.h"

#include "features/leads/page/lids_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::leads {

void registerLeadPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("LidsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<LidsPage>(request.client, app.tr(), &request.appRouter);
    });
}

}  // namespace kavsar::leads
