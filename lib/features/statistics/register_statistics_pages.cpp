#include "features/statistics/register_statistics_pages.h"

#include "features/statistics/pages/statistics_screens.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::statistics {

namespace {

template <typename Screen>
void addStatisticsScreen(PageRegistry& pages, App& app, const QString& name) {
    pages.add(name, [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<Screen>(request.client, request.client.userStorage(), app.tr(),
                                        app.numberFormatStore());
    });
}

}  // namespace

void registerStatisticsPages(PageRegistry& pages, App& app) {
    addStatisticsScreen<TradeStatisticsScreen>(pages, app, QStringLiteral("TradeStatisticsScreen"));
    addStatisticsScreen<PurchaseStatisticsScreen>(pages, app, QStringLiteral("PurchaseStatisticsScreen"));
    addStatisticsScreen<OutlayStatisticsScreen>(pages, app, QStringLiteral("OutlayStatisticsScreen"));
    addStatisticsScreen<ProfitExpenseScreen>(pages, app, QStringLiteral("ProfitExpenseScreen"));
}

}  // namespace kavsar::statistics
