// The period statistics of the demo shop: sales, purchases, expenses by category, and profit
// against expenses, for a branch (or all) and a range of days next to the days just before
// it. Sales come from the shop's earlier days (a steady trade since it opened, a little over a
// year ago) and from the sales made while the demo runs; purchases and expenses from their
// books. Answers have no envelope, as the server's statistics have none.

#include "demo_server.h"

#include "core/records/expenses/outlay_model.h"
#include "core/records/purchase/purchase_model.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>
#include <QHash>

#include <cmath>
#include <functional>
#include <optional>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::numbers::roundMoney;

constexpr qint64 kStatisticsOpenDays = 400;

struct StatisticsPeriod {
    QDate from;
    QDate to;

    qint64 days() const { return from.daysTo(to) + 1; }
    // The same number of days just before.
    StatisticsPeriod before() const { return {from.addDays(-days()), from.addDays(-1)}; }
};

std::optional<StatisticsPeriod> statisticsPeriodOf(const testing::RecordedRequest& request) {
    const QDate from = QDate::fromString(request.queryValue(QStringLiteral("startDate")), QStringLiteral("yyyy-MM-dd"));
    const QDate to = QDate::fromString(request.queryValue(QStringLiteral("endDate")), QStringLiteral("yyyy-MM-dd"));
    // A year and a bit at most, so a wrong query cannot make the demo count for ever.
    if (!from.isValid() || !to.isValid() || from > to || from.daysTo(to) > 800)
        return std::nullopt;
    return StatisticsPeriod{from, to};
}

QString statisticsBranchOf(const testing::RecordedRequest& request) {
    return request.queryValue(QStringLiteral("branchId"));
}

double statisticsChange(double current, double previous) {
    if (previous == 0)
        return current == 0 ? 0.0 : 100.0;
    return std::round((current - previous) / std::abs(previous) * 10000.0) / 100.0;
}

FakeResponse statisticsRefused() {
    return FakeResponse::json(400, boost::json::value(boost::json::object{{"message", "Sana noto'g'ri"}}));
}

}  // namespace

DemoServer::DaySales DemoServer::earlierDaysSales(const QString& branchId, const QDate& from, const QDate& to) const {
    DaySales total;
    const QDate today = QDate::currentDate();
    for (qsizetype b = 0; b < m_shop.branches.size(); ++b) {
        if (!branchId.isEmpty() && m_shop.branches[b].id != branchId)
            continue;
        for (QDate day = std::max(from, today.addDays(-kStatisticsOpenDays)); day <= to && day < today;
             day = day.addDays(1)) {
            const qint64 serial = day.toJulianDay();
            const qint64 count = 4 + (serial * 7 + b * 3) % 6;
            const double average = 85000 + double((serial * 13 + b * 29) % 40) * 2500;
            total.count += count;
            total.sum = roundMoney(total.sum + double(count) * average);
            total.profit = roundMoney(total.profit + double(count) * average * 0.22);
            // Three pieces a sale.
            total.pieces += double(count) * 3;
        }
    }
    return total;
}

DemoServer::DaySales DemoServer::statisticsSales(const QString& branchId, const QDate& from, const QDate& to) const {
    DaySales total = earlierDaysSales(branchId, from, to);
    for (const TradeInfoModel& sale : m_trades) {
        const QDate day = QDateTime::fromMSecsSinceEpoch(sale.trade.payDate).date();
        if (day < from || day > to || (!branchId.isEmpty() && sale.trade.branch.id != branchId))
            continue;
        ++total.count;
        total.sum = roundMoney(total.sum + sale.trade.totalSum);
        total.profit = roundMoney(total.profit + sale.trade.totalProfit);
    }
    return total;
}

void DemoServer::installStatisticsRoutes() {
    // Points of a period, one a day, and the totals of both periods.
    const auto comparison = [](const StatisticsPeriod& period,
                               const std::function<std::pair<qint64, double>(const QDate&, const QDate&)>& of) {
        const auto points = [&of](const StatisticsPeriod& days) {
            boost::json::array list;
            for (QDate day = days.from; day <= days.to; day = day.addDays(1)) {
                const auto [count, sum] = of(day, day);
                list.push_back(boost::json::object{{"label", toJsonString(day.toString(QStringLiteral("yyyy-MM-dd")))},
                                                   {"tradeCount", count},
                                                   {"totalSum", sum},
                                                   {"averageCheck", count ? roundMoney(sum / double(count)) : 0.0}});
            }
            return list;
        };
        const StatisticsPeriod previous = period.before();
        const auto [countNow, sumNow] = of(period.from, period.to);
        const auto [countBefore, sumBefore] = of(previous.from, previous.to);
        const double averageNow = countNow ? roundMoney(sumNow / double(countNow)) : 0.0;
        const double averageBefore = countBefore ? roundMoney(sumBefore / double(countBefore)) : 0.0;
        return boost::json::object{{"currentPeriod", points(period)},
                                   {"previousPeriod", points(previous)},
                                   {"percentChangeSum", statisticsChange(sumNow, sumBefore)},
                                   {"percentChangeTradeCount", statisticsChange(double(countNow), double(countBefore))},
                                   {"percentChangeAverageCheck", statisticsChange(averageNow, averageBefore)},
                                   {"totalSumCurr", sumNow},
                                   {"totalSumPrev", sumBefore},
                                   {"tradeCountCurr", countNow},
                                   {"tradeCountPrev", countBefore},
                                   {"averageCheckCurr", averageNow},
                                   {"averageCheckPrev", averageBefore}};
    };

    serve("GET", QStringLiteral("sales-report"), [this, comparison](const Call& call) {
        const std::optional<StatisticsPeriod> period = statisticsPeriodOf(call.request);
        if (!period)
            return statisticsRefused();
        const QString branchId = statisticsBranchOf(call.request);
        return FakeResponse::json(200, boost::json::value(comparison(*period, [&](const QDate& from, const QDate& to) {
                                      const DaySales sales = statisticsSales(branchId, from, to);
                                      return std::pair(sales.count, sales.sum);
                                  })));
    });

    serve("GET", QStringLiteral("purchase-report"), [this, comparison](const Call& call) {
        const std::optional<StatisticsPeriod> period = statisticsPeriodOf(call.request);
        if (!period)
            return statisticsRefused();
        const QString branchId = statisticsBranchOf(call.request);
        const QList<PurchaseModel> purchases = demoPurchases();
        return FakeResponse::json(
            200, boost::json::value(comparison(*period, [&](const QDate& from, const QDate& to) {
                qint64 count = 0;
                double sum = 0;
                for (const PurchaseModel& purchase : purchases) {
                    const QDate day = QDateTime::fromMSecsSinceEpoch(purchase.date).date();
                    if (day < from || day > to || (!branchId.isEmpty() && purchase.branch.id != branchId))
                        continue;
                    ++count;
                    sum = roundMoney(sum + purchase.totalSum);
                }
                return std::pair(count, sum);
            })));
    });

    // Expenses by category in som (dollar expenses at their day's rate), in the order the
    // categories first occur.
    const auto byCategory = [this](const StatisticsPeriod& period, const QString& branchId) {
        QStringList order;
        QHash<QString, double> sums;
        double total = 0;
        for (const OutlayModel& outlay : demoOutlays()) {
            const QDate day = QDateTime::fromMSecsSinceEpoch(outlay.date).date();
            if (day < period.from || day > period.to || (!branchId.isEmpty() && outlay.branch.id != branchId))
                continue;
            const QString name = outlay.outlayCategory ? outlay.outlayCategory->title : QStringLiteral("Boshqa");
            const double som = outlaySom(outlay);
            if (!sums.contains(name))
                order.append(name);
            sums[name] = roundMoney(sums[name] + som);
            total = roundMoney(total + som);
        }
        boost::json::array rows;
        for (const QString& name : order)
            rows.push_back(boost::json::object{{"categoryName", toJsonString(name)}, {"totalSumUzs", sums[name]}});
        return std::pair(rows, total);
    };

    serve("GET", QStringLiteral("outlay/report"), [byCategory](const Call& call) {
        const std::optional<StatisticsPeriod> period = statisticsPeriodOf(call.request);
        if (!period)
            return statisticsRefused();
        const QString branchId = statisticsBranchOf(call.request);
        auto [current, totalNow] = byCategory(*period, branchId);
        auto [previous, totalBefore] = byCategory(period->before(), branchId);
        return FakeResponse::json(
            200, boost::json::value(boost::json::object{{"totalCurrent", totalNow},
                                                        {"totalPrevious", totalBefore},
                                                        {"changePercent", statisticsChange(totalNow, totalBefore)},
                                                        {"currentByCategory", std::move(current)},
                                                        {"previousByCategory", std::move(previous)}}));
    });

    serve("GET", QStringLiteral("profit/profit-vs-expense"), [this](const Call& call) {
        const std::optional<StatisticsPeriod> period = statisticsPeriodOf(call.request);
        if (!period)
            return statisticsRefused();
        const QString branchId = statisticsBranchOf(call.request);
        const auto expenses = [&](const QDate& from, const QDate& to) { return outlaySum(from, to, branchId); };
        struct Totals {
            double profit = 0;
            double expense = 0;
        };
        const auto days = [&](const StatisticsPeriod& range, Totals& totals) {
            boost::json::array list;
            for (QDate day = range.from; day <= range.to; day = day.addDays(1)) {
                const double profit = statisticsSales(branchId, day, day).profit;
                const double expense = expenses(day, day);
                totals.profit = roundMoney(totals.profit + profit);
                totals.expense = roundMoney(totals.expense + expense);
                // Amounts go out as reals (0.0, 1250.5), as the server writes them.
                list.push_back(boost::json::object{{"date", boost::json::array{day.year(), day.month(), day.day()}},
                                                   {"totalProfit", double(profit)},
                                                   {"totalExpense", double(expense)},
                                                   {"netProfit", roundMoney(profit - expense)}});
            }
            return list;
        };
        Totals now;
        Totals before;
        boost::json::array current = days(*period, now);
        boost::json::array previous = days(period->before(), before);
        const double netNow = roundMoney(now.profit - now.expense);
        const double netBefore = roundMoney(before.profit - before.expense);
        return FakeResponse::json(
            200, boost::json::value(boost::json::object{{"totalProfitCurrent", now.profit},
                                                        {"totalProfitPrevious", before.profit},
                                                        {"totalExpenseCurrent", now.expense},
                                                        {"totalExpensePrevious", before.expense},
                                                        {"netProfitCurrent", netNow},
                                                        {"netProfitPrevious", netBefore},
                                                        {"changePercent", statisticsChange(netNow, netBefore)},
                                                        {"currentPeriod", std::move(current)},
                                                        {"previousPeriod", std::move(previous)}}));
    });
}

}  // namespace kavsar::demo
