// The demo shop's growth forecast and the report cards' product rankings, computed from what
// the shop holds and records: its sales, purchases, expenses, orders and shelves. The period
// before is the same number of days just ahead of the chosen one, so a sale made at the
// counter raises this period's figures at once.

#include "demo_server.h"

#include "core/records/purchase/purchase_model.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::numbers::roundMoney;

// The days a period of the forecast covers.
qint64 forecastDays(const QString& period) {
    static const QHash<QString, qint64> days{{QStringLiteral("7d"), 7},
                                             {QStringLiteral("1m"), 30},
                                             {QStringLiteral("3m"), 90},
                                             {QStringLiteral("6m"), 180},
                                             {QStringLiteral("1y"), 365}};
    return days.value(period, 30);
}

// The change from `previous` to `current` in percent, one decimal; +100 from nothing.
double forecastGrowth(double previous, double current) {
    if (previous == 0)
        return current > 0 ? 100.0 : 0.0;
    return std::round((current - previous) / std::abs(previous) * 1000.0) / 10.0;
}

struct ForecastFigures {
    qint64 trades = 0;
    double tradeSum = 0;
    double profit = 0;
    QSet<QString> customers;
    double outlays = 0;
    double purchases = 0;
    qint64 orders = 0;
    double orderSum = 0;

    double averageCheck() const { return trades == 0 ? 0.0 : roundMoney(tradeSum / double(trades)); }
};

double forecastNumber(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && value->is_number() ? value->to_number<double>() : 0.0;
}

QString forecastOrderBranch(const boost::json::object& order) {
    if (const boost::json::value* id = order.if_contains("branchId"); id && id->is_string())
        return toolkit::json::toQString(id->get_string());
    if (const boost::json::value* branch = order.if_contains("branch"); branch && branch->is_object()) {
        if (const boost::json::value* id = branch->get_object().if_contains("id"); id && id->is_string())
            return toolkit::json::toQString(id->get_string());
    }
    return {};
}

}  // namespace

void DemoServer::installForecastRoutes() {
    serve("GET", QStringLiteral("growth-forecast"), [this](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        const QString period = call.request.queryValue(QStringLiteral("period"));
        const qint64 days = forecastDays(period);
        const QDate today = QDate::currentDate();
        const QDate currentFrom = today.addDays(-(days - 1));
        const QDate previousFrom = currentFrom.addDays(-days);
        const auto bucket = [&](qint64 when) -> int {
            const QDate day = QDateTime::fromMSecsSinceEpoch(when).date();
            if (day >= currentFrom && day <= today)
                return 0;
            if (day >= previousFrom && day < currentFrom)
                return 1;
            return -1;
        };
        const auto inBranch = [&branchId](const QString& id) { return branchId.isEmpty() || id == branchId; };
        ForecastFigures figures[2];
        for (const TradeInfoModel& sale : m_trades) {
            const int at = bucket(sale.trade.payDate);
            if (at < 0 || !inBranch(sale.trade.branch.id))
                continue;
            ++figures[at].trades;
            figures[at].tradeSum = roundMoney(figures[at].tradeSum + sale.trade.totalSum);
            figures[at].profit = roundMoney(figures[at].profit + sale.trade.totalProfit);
            if (sale.trade.customer)
                figures[at].customers.insert(sale.trade.customer->id);
        }
        for (const PurchaseModel& purchase : demoPurchases()) {
            const int at = bucket(purchase.date);
            if (at >= 0 && inBranch(purchase.branch.id))
                figures[at].purchases = roundMoney(figures[at].purchases + purchase.totalSum);
        }
        figures[0].outlays = outlaySum(currentFrom, today, branchId);
        figures[1].outlays = outlaySum(previousFrom, currentFrom.addDays(-1), branchId);
        // The orders are all of this period: the demo takes them while it runs.
        for (const boost::json::object& order : m_orders) {
            if (!inBranch(forecastOrderBranch(order)))
                continue;
            ++figures[0].orders;
            figures[0].orderSum = roundMoney(figures[0].orderSum + forecastNumber(order, "totalSum"));
        }
        double stock = 0;
        for (const BranchModel& place : m_shop.branches) {
            if (!inBranch(place.id))
                continue;
            for (const ProductForTradeModel& product : m_shop.products.value(place.id)) {
                if (product.amount > 0)
                    stock = roundMoney(stock + product.amount * product.buyPrice);
            }
        }
        const ForecastFigures& now = figures[0];
        const ForecastFigures& before = figures[1];
        const auto count = [](qsizetype n) { return qint64(n); };
        boost::json::object body{
            {"businessId", toJsonString(call.request.queryValue(QStringLiteral("businessId")))},
            {"branchId", branchId.isEmpty() ? boost::json::value(nullptr) : boost::json::value(toJsonString(branchId))},
            {"period", toJsonString(period)},
            {"tradeCountCurrent", now.trades},
            {"tradeCountPrevious", before.trades},
            {"tradeCountGrowth", forecastGrowth(double(before.trades), double(now.trades))},
            {"tradeTotalSumCurrent", now.tradeSum},
            {"tradeTotalSumPrevious", before.tradeSum},
            {"tradeTotalSumGrowth", forecastGrowth(before.tradeSum, now.tradeSum)},
            {"tradeAverageCheckCurrent", now.averageCheck()},
            {"tradeAverageCheckPrevious", before.averageCheck()},
            {"tradeAverageCheckGrowth", forecastGrowth(before.averageCheck(), now.averageCheck())},
            {"tradeProfitCurrent", now.profit},
            {"tradeProfitPrevious", before.profit},
            {"tradeProfitGrowth", forecastGrowth(before.profit, now.profit)},
            {"customerCountCurrent", count(now.customers.size())},
            {"customerCountPrevious", count(before.customers.size())},
            {"customerCountGrowth", forecastGrowth(double(before.customers.size()), double(now.customers.size()))},
            {"outlaySumCurrent", now.outlays},
            {"outlaySumPrevious", before.outlays},
            {"outlaySumGrowth", forecastGrowth(before.outlays, now.outlays)},
            {"purchaseSumCurrent", now.purchases},
            {"purchaseSumPrevious", before.purchases},
            {"purchaseSumGrowth", forecastGrowth(before.purchases, now.purchases)},
            {"waitingCountCurrent", now.orders},
            {"waitingCountPrevious", before.orders},
            {"waitingCountGrowth", forecastGrowth(double(before.orders), double(now.orders))},
            {"waitingSumCurrent", now.orderSum},
            {"waitingSumPrevious", before.orderSum},
            {"waitingSumGrowth", forecastGrowth(before.orderSum, now.orderSum)},
            // The shelves are known only as they stand now.
            {"productStockSumCurrent", stock},
            {"productStockSumPrevious", stock},
            {"productStockSumGrowth", 0.0},
        };
        return FakeResponse::json(200, boost::json::value(std::move(body)));
    });

    // The report cards' rankings over the period: the goods sold most and those that earned
    // most, and the goods on the shelves that have not sold for longest, each with its
    // category, which the cards filter by.
    serve("GET", QStringLiteral("reports/widgets"), [this](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        const QString categoryId = call.request.queryValue(QStringLiteral("categoryId"));
        const QDateTime from = QDateTime::fromString(call.request.queryValue(QStringLiteral("startDate")), Qt::ISODate);
        const QDateTime to = QDateTime::fromString(call.request.queryValue(QStringLiteral("endDate")), Qt::ISODate);
        struct Ranked {
            QString id;
            QString name;
            QString categoryId;
            double quantity = 0;
            double profit = 0;
        };
        QHash<QString, ProductForTradeModel> known;
        for (const BranchModel& place : m_shop.branches) {
            for (const ProductForTradeModel& product : m_shop.products.value(place.id))
                known.insert(product.productId, product);
        }
        const auto categoryOf = [](const ProductForTradeModel& product) { return product.name.section(u' ', 0, 0); };
        QList<QString> order;
        QHash<QString, Ranked> sold;
        QHash<QString, qint64> lastSold;
        for (const TradeInfoModel& sale : m_trades) {
            if (!branchId.isEmpty() && sale.trade.branch.id != branchId)
                continue;
            const QDateTime when = QDateTime::fromMSecsSinceEpoch(sale.trade.payDate);
            for (const TradeProductList& line : sale.tradeProductList) {
                if (!line.product)
                    continue;
                const QString id = line.product->id;
                lastSold[id] = std::max(lastSold.value(id), sale.trade.payDate);
                if ((from.isValid() && when < from) || (to.isValid() && when > to))
                    continue;
                const ProductForTradeModel product = known.value(id);
                if (!categoryId.isEmpty() && categoryOf(product) != categoryId)
                    continue;
                if (!sold.contains(id))
                    order.append(id);
                Ranked& row = sold[id];
                row.id = id;
                row.name = line.product->name;
                row.categoryId = categoryOf(product);
                row.quantity += line.tradedQuantity;
                row.profit = roundMoney(row.profit + line.totalSalePrice - line.tradedQuantity * product.buyPrice);
            }
        }
        const auto rows = [&](const QList<QString>& ids) {
            boost::json::array list;
            for (const QString& id : ids.mid(0, 20)) {
                const Ranked& row = sold[id];
                list.push_back(boost::json::object{{"productName", toJsonString(row.name)},
                                                   {"quantity", row.quantity},
                                                   {"profit", row.profit},
                                                   {"categoryId", toJsonString(row.categoryId)},
                                                   {"categoryName", toJsonString(row.categoryId)}});
            }
            return list;
        };
        QList<QString> byQuantity = order;
        std::stable_sort(byQuantity.begin(), byQuantity.end(),
                         [&](const QString& a, const QString& b) { return sold[a].quantity > sold[b].quantity; });
        QList<QString> byProfit = order;
        std::stable_sort(byProfit.begin(), byProfit.end(),
                         [&](const QString& a, const QString& b) { return sold[a].profit > sold[b].profit; });
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QList<ProductForTradeModel> shelf;
        for (const BranchModel& place : m_shop.branches) {
            if (!branchId.isEmpty() && place.id != branchId)
                continue;
            for (const ProductForTradeModel& product : m_shop.products.value(place.id)) {
                if (product.amount > 0 && (categoryId.isEmpty() || categoryOf(product) == categoryId))
                    shelf.append(product);
            }
        }
        std::stable_sort(shelf.begin(), shelf.end(), [&](const ProductForTradeModel& a, const ProductForTradeModel& b) {
            return lastSold.value(a.productId) < lastSold.value(b.productId);
        });
        boost::json::array unsold;
        for (const ProductForTradeModel& product : shelf.mid(0, 20)) {
            // Never sold counts from the day the demo's shelves were first stocked, 90 days ago.
            const qint64 last = lastSold.value(product.productId, now - 90LL * 24 * 3600 * 1000);
            unsold.push_back(boost::json::object{{"productName", toJsonString(product.name)},
                                                 {"quantity", product.amount},
                                                 {"daysSinceSale", (now - last) / (24 * 3600 * 1000)},
                                                 {"categoryId", toJsonString(categoryOf(product))},
                                                 {"categoryName", toJsonString(categoryOf(product))}});
        }
        return FakeResponse::json(200, boost::json::value(boost::json::object{
                                           {"success", true},
                                           {"object", boost::json::object{{"topSelling", rows(byQuantity)},
                                                                          {"topProfit", rows(byProfit)},
                                                                          {"unsold", std::move(unsold)}}}}));
    });
}

}  // namespace kavsar::demo
