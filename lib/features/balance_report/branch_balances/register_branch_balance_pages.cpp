#include "features/balance_report/branch_balances/register_branch_balance_pages.h"

#include "features/balance_report/branch_balances/branch_overall_balance_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::balance_report {

void registerBranchBalancePages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("BranchOverallBalancePage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<BranchOverallBalancePage>(request.client, app.tr(), app.numberFormatStore());
              });
}

}  // namespace kavsar::balance_report
