// The pay of the demo shop's staff, as the seller's figures carry it: each position's agreed
// terms and this month's salary, worked out from the user's own sales.

#include "demo_server.h"

#include <QDateTime>

#include <cmath>

namespace kavsar::demo {

namespace {

constexpr double kDemoMonthlyPay = 3'000'000.0;
constexpr double kDemoAdvance = 1'000'000.0;
constexpr double kDemoSalesShare = 2.0;  // percent of the user's sales

double demoPayCents(double value) {
    return std::round(value * 100.0) / 100.0;
}

// The salary is paid on the 10th of next month, at the start of that day.
qint64 demoPayDate() {
    const QDate today = QDate::currentDate();
    const QDate nextMonth = today.addMonths(1);
    return QDateTime(QDate(nextMonth.year(), nextMonth.month(), 10), QTime(0, 0)).toMSecsSinceEpoch();
}

}  // namespace

void DemoServer::addSalaryFigures(boost::json::object& figures, const QString& userId) const {
    double sold = 0.0;
    for (const TradeInfoModel& sale : m_trades) {
        if (sale.trade.trader.id == userId)
            sold += sale.trade.totalSum;
    }
    // Those who sell earn a share of their sales besides the monthly pay.
    bool sells = false;
    for (const DemoAccount& account : m_shop.accounts) {
        if (account.user.id == userId)
            sells = account.user.role.permissions.contains(QStringLiteral("AGENT")) ||
                    account.user.role.permissions.contains(QStringLiteral("TRADER"));
    }
    boost::json::array agreements;
    agreements.push_back(
        boost::json::object{{"salaryStatus", "MONTH"}, {"price", kDemoMonthlyPay}, {"endDate", demoPayDate()}});
    if (sells)
        agreements.push_back(boost::json::object{{"salaryStatus", "KPI"}, {"price", kDemoSalesShare}});
    const double salary = demoPayCents(kDemoMonthlyPay + (sells ? sold * kDemoSalesShare / 100.0 : 0.0));
    boost::json::array salaries;
    salaries.push_back(boost::json::object{
        {"salary", salary}, {"payedSum", kDemoAdvance}, {"remainingSum", demoPayCents(salary - kDemoAdvance)}});
    figures["agreements"] = std::move(agreements);
    figures["salaries"] = std::move(salaries);
}

}  // namespace kavsar::demo
