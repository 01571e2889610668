// The delivery recommendations of the demo shop: a branch's customers sorted into the three
// groups by what they bought of today's recommendation (the products come from
// demo_customers.cpp).

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QDateTime>

namespace kavsar::demo {

void DemoServer::installDeliveryRoutes() {
    // The first page of 10, as the server orders them: the customers of the branch in turn to
    // the three groups, every fourth with nothing left to recommend.
    serve("GET", QStringLiteral("delivery/customers"), [this](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        boost::json::array content;
        int n = 0;
        for (const CustomerTradeModel& customer : m_shop.customers) {
            if (!customer.branches.contains(branchId))
                continue;
            if (content.size() == 10)
                break;
            content.push_back(boost::json::object{
                {"customerId", toolkit::json::toJsonString(customer.id)},
                {"customerName", toolkit::json::toJsonString(customer.name)},
                {"lastTradeDate", now - qint64(n + 1) * 26 * 3600 * 1000},
                {"totalRecommendedQuantity", n % 4 == 3 ? 0.0 : 12.5 - 2.0 * double(n % 4)},
                {"tradeToday", n % 3 + 1},
            });
            ++n;
        }
        return testing::FakeResponse::json(
            200, boost::json::value(boost::json::object{{"content", std::move(content)}, {"totalPages", 1}}));
    });
}

}  // namespace kavsar::demo
