#include "features/market_care/register_market_care_pages.h"

#include "features/market_care/campaigns/market_customer_campaign_page.h"
#include "features/market_care/reviews/market_reviews_page.h"
#include "features/market_care/verifications/market_customer_verifications_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

#include <QDesktopServices>

namespace kavsar::market_care {

namespace {

// The documents open in the desktop's browser, and only over the web.
bool openCareDocument(const QUrl& address) {
    if (address.scheme() != u"https" && address.scheme() != u"http")
        return false;
    return QDesktopServices::openUrl(address);
}

QString businessIdOf(const PageRequest& request) {
    return request.arguments.get<QString>(QStringLiteral("businessId"));
}

}  // namespace

void registerMarketCarePages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("MarketReviewsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<MarketReviewsPage>(request.client, app.tr(), businessIdOf(request));
    });
    pages.add(QStringLiteral("MarketCustomerVerificationsPage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<MarketCustomerVerificationsPage>(request.client, app.tr(),
                                                                           businessIdOf(request), openCareDocument);
              });
    pages.add(QStringLiteral("MarketCustomerCampaignPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<MarketCustomerCampaignPage>(request.client, app.tr(), businessIdOf(request));
    });
}

}  // namespace kavsar::market_care
