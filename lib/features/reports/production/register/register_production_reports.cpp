#include "features/reports/production/register/register_production_reports.h"

#include "core/formats/number_format.h"
#include "features/reports/production/view/production_reports_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::reports {

void registerProductionReportPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("ProductionReports"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ProductionReports>(request.client, app.userRepository(), app.tr(),
                                                   app.numberFormatStore());
    });
}

}  // namespace kavsar::reports
