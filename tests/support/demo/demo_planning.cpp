// The demo shop's sales plan: the price statistics of its goods, the expense categories the
// wizard offers, the plan the owner sends (none at first, so planning starts with its
// introduction), and the plan against what the shop really did. The facts come from the same
// books as the statistics and the sales report: the sales booked since the plan was made, and
// the expenses by category.

#include "demo_server.h"

#include "core/records/expenses/outlay_model.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>
#include <QSet>

#include <cmath>

namespace kavsar::demo {

struct DemoServer::PlanningBook {
    // The plan as sent, with the day it was made; none until the owner sends one.
    std::optional<boost::json::object> plan;
    QDateTime createdAt;
};

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::json::toQString;
using toolkit::numbers::roundMoney;

FakeResponse planningAnswer(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse planningRefused(const char* message) {
    return FakeResponse::json(400,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

boost::json::array planningDate(const QDateTime& at) {
    return boost::json::array{at.date().year(), at.date().month(), at.date().day(), at.time().hour(),
                              at.time().minute(), at.time().second()};
}

double planningNumber(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && value->is_number() ? value->to_number<double>() : 0;
}

// The plan's period asked for: a month of it, one day, or the whole plan.
struct PlanningPeriod {
    QDate from;
    QDate to;
    // The share of the yearly figures that falls in the period.
    double share = 1;
    // The monthly plan entries it covers.
    QList<const boost::json::object*> months;
};

}  // namespace

void DemoServer::installPlanningRoutes() {
    m_planning = std::make_shared<PlanningBook>();

    serve("GET", QStringLiteral("business/price-stats"), [this](const Call& call) {
        if (call.request.queryValue(QStringLiteral("businessId")) != call.user.business.id)
            return planningRefused("Biznes topilmadi");
        QSet<QString> kinds;
        double cheapest = 0, dearest = 0, prices = 0, margins = 0, stock = 0;
        qint64 counted = 0;
        for (const QList<ProductForTradeModel>& shelf : m_shop.products) {
            for (const ProductForTradeModel& product : shelf) {
                if (product.salePrice <= 0)
                    continue;
                kinds.insert(product.productId);
                cheapest = counted ? std::min(cheapest, product.salePrice) : product.salePrice;
                dearest = std::max(dearest, product.salePrice);
                prices += product.salePrice;
                margins += product.buyPrice > 0 ? (product.salePrice - product.buyPrice) / product.buyPrice * 100 : 0;
                stock += product.buyPrice * std::max(product.amount, 0.0);
                ++counted;
            }
        }
        // The statistics have no envelope, as the server sends them.
        return FakeResponse::json(200, boost::json::value(boost::json::object{
                                           {"minPrice", cheapest},
                                           {"maxPrice", dearest},
                                           {"averagePrice", counted ? roundMoney(prices / double(counted)) : 0.0},
                                           {"averageProfitPercent",
                                            counted ? std::round(margins / double(counted) * 10) / 10 : 0.0},
                                           {"uniqueProductCount", qint64(kinds.size())},
                                           {"totalProductValue", roundMoney(stock)}}));
    });

    serve("GET", QStringLiteral("outlayCategory/for-planning/([^/]+)"), [this](const Call& call) {
        if (call.path[0] != call.user.business.id)
            return planningRefused("Biznes topilmadi");
        // Each branch keeps its own categories; a plan is the business's, so one category of a
        // name stands for all the branches' categories of that name.
        boost::json::array categories;
        QSet<QString> listed;
        for (const OutlayModel& outlay : demoOutlays()) {
            if (!outlay.outlayCategory || listed.contains(outlay.outlayCategory->title))
                continue;
            listed.insert(outlay.outlayCategory->title);
            categories.push_back(boost::json::object{{"id", toJsonString(outlay.outlayCategory->id)},
                                                     {"title", toJsonString(outlay.outlayCategory->title)}});
        }
        return FakeResponse::json(200, boost::json::value(std::move(categories)));
    });

    serve("POST", QStringLiteral("planning"), [this](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return planningRefused("So'rov noto'g'ri");
        }
        const boost::json::object* plan = body.if_object();
        const boost::json::value* months = plan ? plan->if_contains("monthlyPlans") : nullptr;
        if (!plan || !months || !months->is_array() || months->get_array().size() != 12)
            return planningRefused("Oylik rejalar to'liq emas");
        if (toolkit::json::Reader(*plan).text("businessId") != call.user.business.id)
            return planningRefused("Biznes topilmadi");
        if (planningNumber(*plan, "salesSum") <= 0 || planningNumber(*plan, "salesCount") <= 0)
            return planningRefused("Savdo rejasi bo'sh");
        m_planning->plan = *plan;
        m_planning->createdAt = QDateTime::currentDateTime();
        // The usage health reads the same books: the shop now plans its sales.
        m_hasSalesPlan = true;
        return FakeResponse::json(201, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}}));
    });

    serve("GET", QStringLiteral("planning/available-months/([^/]+)"), [this](const Call& call) {
        if (call.path[0] != call.user.business.id)
            return planningRefused("Biznes topilmadi");
        boost::json::array months;
        if (m_planning->plan) {
            months.push_back("all");
            for (const boost::json::value& month : m_planning->plan->at("monthlyPlans").get_array())
                months.push_back(month.get_object().at("month"));
        }
        return planningAnswer(std::move(months));
    });

    serve("GET", QStringLiteral("planning/branch-and-sales-details/([^/]+)"), [this](const Call& call) {
        if (call.path[0] != call.user.business.id)
            return planningRefused("Biznes topilmadi");
        if (!m_planning->plan)
            return planningAnswer(nullptr);
        const boost::json::object& plan = *m_planning->plan;
        const boost::json::array& monthly = plan.at("monthlyPlans").get_array();
        const QDate today = QDate::currentDate();
        const QDate planStart =
            QDate::fromString(toQString(monthly.front().get_object().at("month").get_string()) + QStringLiteral("-01"),
                              QStringLiteral("yyyy-MM-dd"));
        PlanningPeriod period{planStart, today, 1, {}};
        // A day takes its share of its month's plan.
        double dayShare = 1;
        for (const boost::json::value& month : monthly)
            period.months.append(&month.get_object());
        const QString month = call.request.queryValue(QStringLiteral("month"));
        const QDate day = QDate::fromString(call.request.queryValue(QStringLiteral("startDate")),
                                            QStringLiteral("yyyy-MM-dd"));
        if (!month.isEmpty() || day.isValid()) {
            const QString wanted = month.isEmpty() ? day.toString(QStringLiteral("yyyy-MM")) : month;
            period.months.clear();
            for (const boost::json::value& entry : monthly) {
                if (toQString(entry.get_object().at("month").get_string()) == wanted)
                    period.months.append(&entry.get_object());
            }
            if (period.months.isEmpty())
                return planningAnswer(nullptr);
            const QDate first = QDate::fromString(wanted + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
            period.from = day.isValid() ? day : first;
            period.to = day.isValid() ? day : std::min(first.addMonths(1).addDays(-1), today);
            dayShare = day.isValid() ? 1.0 / first.daysInMonth() : 1.0;
            period.share = dayShare / 12;
        }
        double plannedSum = 0, plannedProfit = 0;
        qint64 plannedCount = 0;
        for (const boost::json::object* entry : period.months) {
            plannedSum += planningNumber(*entry, "salesSum");
            plannedProfit += planningNumber(*entry, "profitSum");
            plannedCount += qint64(planningNumber(*entry, "salesCount"));
        }
        plannedSum = roundMoney(plannedSum * dayShare);
        plannedProfit = roundMoney(plannedProfit * dayShare);
        plannedCount = qint64(std::ceil(double(plannedCount) * dayShare));
        // A plan counts what was sold and spent since it was made (the sales the sales report
        // lists), never the shop's days before it.
        const QDate since = std::max(period.from, m_planning->createdAt.date());
        const DaySales sales = statisticsSales(QString(), since, period.to);

        boost::json::array expenses;
        const QList<OutlayModel> outlays = demoOutlays();
        if (const boost::json::value* chosen = plan.if_contains("categoryExpenses"); chosen && chosen->is_array()) {
            for (const boost::json::value& entry : chosen->get_array()) {
                const toolkit::json::Reader expense(entry);
                const QString categoryId = expense.text("categoryId");
                QString title;
                for (const OutlayModel& outlay : outlays) {
                    if (outlay.outlayCategory && outlay.outlayCategory->id == categoryId)
                        title = outlay.outlayCategory->title;
                }
                double spent = 0;
                for (const OutlayModel& outlay : outlays) {
                    if (title.isEmpty() || !outlay.outlayCategory || outlay.outlayCategory->title != title)
                        continue;
                    const QDate at = QDateTime::fromMSecsSinceEpoch(outlay.date).date();
                    if (at >= since && at <= period.to)
                        spent += outlaySom(outlay);
                }
                expenses.push_back(boost::json::object{
                    {"title", toJsonString(title)},
                    {"plannedSum", roundMoney(double(expense.integer("amount")) * period.share)},
                    {"faktSum", roundMoney(spent)}});
            }
        }
        QSet<QString> kinds;
        for (const QList<ProductForTradeModel>& shelf : m_shop.products) {
            for (const ProductForTradeModel& product : shelf)
                kinds.insert(product.productId);
        }
        const toolkit::json::Reader figures(plan);
        QDateTime deadline = QDateTime::fromString(figures.text("deadlineTime"), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
        if (!deadline.isValid())
            deadline = m_planning->createdAt.addDays(365);
        return planningAnswer(boost::json::object{
            {"createdAt", planningDate(m_planning->createdAt)},
            {"deadlineTime", planningDate(deadline)},
            {"planningSalesSum", plannedSum},
            {"salesSumFakt", sales.sum},
            {"planningAverageCheck", plannedCount ? roundMoney(plannedSum / double(plannedCount)) : 0.0},
            {"planningSalesCount", plannedCount},
            {"salesCountFakt", sales.count},
            {"expenseCategoryDetails", std::move(expenses)},
            {"planningCustomerCount", figures.integer("customerCount")},
            {"customerCountFakt", qint64(m_shop.customers.size())},
            {"planningBranchCount", figures.integer("branchCount")},
            {"branchCountFakt", qint64(m_shop.branches.size())},
            {"planningStaffCount", figures.integer("staffCount")},
            {"staffCountFakt", qint64(m_shop.accounts.size())},
            {"planningProductCount", figures.integer("productCount")},
            {"productCountFakt", qint64(kinds.size())},
            {"planningProfitSum", plannedProfit},
            {"profitSumFakt", sales.profit}});
    });
}

}  // namespace kavsar::demo
