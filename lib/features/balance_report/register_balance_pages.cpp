#include "features/balance_report/register_balance_pages.h"

#include "features/balance_report/page/total_report_balance_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::balance_report {

void registerBalancePages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("TotalReportBalancePage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<TotalReportBalancePage>(request.client, app.tr(), app.numberFormatStore());
    });
}

}  // namespace kavsar::balance_report
