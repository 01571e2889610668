// How fully the demo shop uses the system, as the server reads it from its own books: the
// products and their categories, customers, roles and users, expenses and their categories,
// purchases, the products on the online market, and whether anything was sold or spent
// today. The shop has no sales plan unless a test gives it one; with one, the daily figures
// set a target of the shop's average day and a tenth more against each of the last seven days.

#include "demo_server.h"
#include "demo_staff_book.h"

#include "core/records/expenses/outlay_model.h"
#include "core/records/purchase/purchase_model.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>

#include <cmath>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::numbers::roundMoney;

// The days the plan's target is taken from, and the days its figures cover.
constexpr int kUsageAverageDays = 30;
constexpr int kUsagePlanDays = 7;

bool isToday(qint64 epochMilliseconds) {
    return QDateTime::fromMSecsSinceEpoch(epochMilliseconds).date() == QDate::currentDate();
}

}  // namespace

void DemoServer::presetSalesPlan() {
    m_hasSalesPlan = true;
}

boost::json::array DemoServer::usageDailyKpis() const {
    const QDate today = QDate::currentDate();
    const DaySales usual = statisticsSales(QString(), today.addDays(-kUsageAverageDays), today.addDays(-1));
    const qint64 plannedCount = std::llround(double(usual.count) / kUsageAverageDays * 1.1);
    const double plannedSum = roundMoney(usual.sum / kUsageAverageDays * 1.1);
    const double plannedCheck = plannedCount > 0 ? roundMoney(plannedSum / double(plannedCount)) : 0.0;
    boost::json::array days;
    for (QDate day = today.addDays(1 - kUsagePlanDays); day <= today; day = day.addDays(1)) {
        const DaySales fact = statisticsSales(QString(), day, day);
        boost::json::object entry;
        entry["date"] = day.toString(Qt::ISODate).toStdString();
        entry["plannedSalesCount"] = plannedCount;
        entry["plannedSalesSum"] = plannedSum;
        entry["plannedAvgCheck"] = plannedCheck;
        entry["factSalesCount"] = fact.count;
        entry["factSalesSum"] = fact.sum;
        entry["factAvgCheck"] = fact.count > 0 ? roundMoney(fact.sum / double(fact.count)) : 0.0;
        days.push_back(std::move(entry));
    }
    return days;
}

void DemoServer::installUsageHealthRoutes() {
    serve("GET", QStringLiteral("usage/health/([^/]+)"), [this](const Call& call) {
        if (call.path.value(0) != m_shop.businessId)
            return FakeResponse::json(404, QByteArray(R"({"message":"Biznes topilmadi"})"));
        bool products = false;
        bool categories = false;
        for (const QList<ProductForTradeModel>& shelf : std::as_const(m_shop.products)) {
            for (const ProductForTradeModel& product : shelf) {
                products = true;
                categories = categories || !product.categoryId.isEmpty();
            }
        }
        const QList<OutlayModel> outlays = demoOutlays();
        const bool outlayCategories = std::any_of(outlays.begin(), outlays.end(),
                                                  [](const OutlayModel& outlay) { return outlay.outlayCategory.has_value(); });
        const bool salesToday =
            std::any_of(m_trades.begin(), m_trades.end(), [](const TradeInfoModel& sale) { return isToday(sale.trade.payDate); });
        const bool expensesToday =
            std::any_of(outlays.begin(), outlays.end(), [](const OutlayModel& outlay) { return isToday(outlay.date); });
        boost::json::object health;
        health["hasPlanning"] = m_hasSalesPlan;
        health["hasRoles"] = !m_staff->roles.isEmpty();
        health["hasMultipleUsers"] = m_shop.accounts.size() > 1;
        health["hasProducts"] = products;
        health["hasCategories"] = categories;
        health["hasCustomers"] = !m_shop.customers.isEmpty();
        health["hasOutlayCategories"] = outlayCategories;
        health["hasOutlays"] = !outlays.isEmpty();
        health["hasPurchases"] = !demoPurchases().isEmpty();
        // The market lists the first branch's shelf (demo_online_market.cpp).
        health["hasOnlineProduct"] = !m_shop.products.value(m_shop.branches.first().id).isEmpty();
        health["hasSalesToday"] = salesToday;
        health["hasExpensesToday"] = expensesToday;
        health["dailyKpis"] = m_hasSalesPlan ? usageDailyKpis() : boost::json::array();
        return FakeResponse::json(200, boost::json::value(std::move(health)));
    });
}

}  // namespace kavsar::demo
