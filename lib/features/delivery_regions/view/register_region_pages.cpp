#include "features/delivery_regions/view/register_region_pages.h"

#include "features/delivery_regions/view/region_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::delivery_regions {

void registerRegionPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("RegionPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<RegionPage>(request.client, app.tr(), RegionSites::fromDeployment());
    });
}

}  // namespace kavsar::delivery_regions
