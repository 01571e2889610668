#include "features/settings/scales/view/register_scale_pages.h"

#include "features/settings/scales/view/scale_management_page.h"
#include "features/settings/scales/view/scale_products_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::settings {

void registerScalePages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("ScaleManagementPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ScaleManagementPage>(
            ScalePageServices{request.client, app.scaleSessionManager(), app.tr()});
    });
}

}  // namespace kavsar::settings
