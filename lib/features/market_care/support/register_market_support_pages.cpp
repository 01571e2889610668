#include "features/market_care/support/register_market_support_pages.h"

#include "features/market_care/support/market_support_inbox_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::market_care {

void registerMarketSupportPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("MarketSupportInboxPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<MarketSupportInboxPage>(request.client, app.tr(),
                                                        request.arguments.get<QString>(QStringLiteral("businessId")));
    });
}

}  // namespace kavsar::market_care
