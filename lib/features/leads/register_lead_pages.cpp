#include "features/leads/register_lead_pages.h"

#include "features/leads/page/lids_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"
#include "shell/update/url_opener.h"

namespace kavsar::leads {

void registerLeadPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("LidsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        LidsPageServices services;
        services.channels = &app.channels();
        services.opener = std::make_shared<DesktopUrlOpener>();
        return std::make_unique<LidsPage>(request.client, app.tr(), std::move(services));
    });
}

}  // namespace kavsar::leads
