// The demo shop's instalment sales: customer orders sold on an instalment plan, each with the
// sale made from it, and the payments booked against those sales. The schedules are laid out
// around the day the server starts, so one plan is late, one falls due in two days, one is
// due today and one is paid off.

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace kavsar::demo {

struct DemoServer::NasiyaBook {
    struct Plan {
        QString orderId;
        TradeInfoModel sale;
        QString customerId;
        QString customerName;
        QString branchId;
        double downPayment = 0;
        QList<std::pair<QDate, double>> schedule;
        // The schedule goes out as JSON text, the shape older orders have.
        bool scheduleAsText = false;
        boost::json::array lines;  // the order's product lines, adding up to the sale's total
        qint64 createdAt = 0;
    };
    QList<Plan> plans;
};

namespace {

using testing::FakeResponse;

FakeResponse nasiyaOk(boost::json::value object, const char* message = "OK") {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", message}, {"object", std::move(object)}}));
}

FakeResponse nasiyaRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

double nasiyaRound(double value) {
    return std::round(value * 100.0) / 100.0;
}

boost::json::object planOrder(const DemoServer::NasiyaBook::Plan& plan) {
    boost::json::array schedule;
    int number = 0;
    for (const auto& [due, amount] : plan.schedule) {
        schedule.push_back(boost::json::object{{"installmentNumber", ++number},
                                               {"dueDate", due.toString(Qt::ISODate).toStdString()},
                                               {"amount", amount},
                                               {"status", "PENDING"}});
    }
    double scheduled = 0;
    for (const auto& entry : plan.schedule)
        scheduled += entry.second;
    boost::json::object order{
        {"id", plan.orderId.toStdString()},
        {"status", "Yetkazildi"},
        {"tradeId", plan.sale.trade.id.toStdString()},
        {"customerId", plan.customerId.toStdString()},
        {"customerName", plan.customerName.toStdString()},
        {"customerToliqism", plan.customerName.toStdString()},
        {"customerFamilya", ""},
        {"branchName", plan.sale.trade.branch.name.toStdString()},
        {"totalSum", plan.sale.trade.totalSum},
        {"productsTotal", plan.sale.trade.totalSum},
        {"advancePayment", plan.downPayment},
        {"nasiyaOfferAccepted", true},
        {"nasiyaTotal", plan.sale.trade.totalSum},
        {"nasiyaDownPaymentAmount", plan.downPayment},
        {"nasiyaRemainingAmount", scheduled},
        {"nasiyaTermMonths", plan.schedule.size()},
        {"waitingProductList", plan.lines},
        {"createdAt", plan.createdAt},
    };
    if (plan.scheduleAsText)
        order["nasiyaPaymentScheduleJson"] = toolkit::json::toText(boost::json::value(std::move(schedule)));
    else
        order["nasiyaPaymentSchedule"] = std::move(schedule);
    return order;
}

}  // namespace

void DemoServer::installNasiyaRoutes() {
    m_nasiya = std::make_shared<NasiyaBook>();
    const QDate today = QDate::currentDate();
    struct Seed {
        int customer;  // index into the shop's customers
        double total;
        double downPayment;
        int months;
        QDate firstDue;
        double paidBeyondDown;
        bool asText;
    };
    const QList<Seed> seeds{
        {1, 3600000, 600000, 6, today.addMonths(-1).addDays(-5), 500000, false},  // late with the second month
        {3, 1200000, 300000, 3, today.addDays(2), 0, true},                       // due in two days
        {7, 2000000, 500000, 3, today, 200000, false},                            // due today, partly paid
        {0, 900000, 0, 3, today.addMonths(-3), 900000, false},                    // paid off
    };
    int serial = 0;
    for (const Seed& seed : seeds) {
        ++serial;
        const CustomerTradeModel& customer = m_shop.customers[seed.customer];
        NasiyaBook::Plan plan;
        plan.orderId = QStringLiteral("nasiya-order-%1").arg(serial);
        plan.customerId = customer.id;
        plan.customerName = customer.name;
        plan.branchId = customer.branches.value(0);
        plan.downPayment = seed.downPayment;
        plan.scheduleAsText = seed.asText;
        const double monthly = nasiyaRound((seed.total - seed.downPayment) / seed.months);
        for (int month = 0; month < seed.months; ++month)
            plan.schedule.append({seed.firstDue.addMonths(month), monthly});
        TradeContent& trade = plan.sale.trade;
        trade.id = QStringLiteral("nasiya-trade-%1").arg(serial);
        trade.invoice = QString::number(5100 + serial);
        trade.totalSum = seed.total;
        trade.paidSum = seed.downPayment + seed.paidBeyondDown;
        trade.debtSum = nasiyaRound(trade.totalSum - trade.paidSum);
        trade.customer = customer;
        if (const BranchModel* found = branch(plan.branchId))
            trade.branch = *found;
        trade.payDate = QDateTime(seed.firstDue.addMonths(-1), QTime(11, 30)).toMSecsSinceEpoch();
        trade.updateAt = trade.payDate;
        plan.createdAt = trade.payDate;
        // One line of the branch's dearest product, in the whole number of pieces nearest the
        // total, priced so that the line makes the total.
        const QList<ProductForTradeModel> stock = m_shop.products.value(plan.branchId);
        const auto dearest = std::max_element(stock.cbegin(), stock.cend(), [](const auto& a, const auto& b) {
            return a.salePrice < b.salePrice;
        });
        if (dearest != stock.cend() && dearest->salePrice > 0) {
            const double quantity = std::max(1.0, std::round(seed.total / dearest->salePrice));
            plan.lines.push_back(boost::json::object{{"productName", dearest->name.toStdString()},
                                                     {"productId", dearest->productId.toStdString()},
                                                     {"quantity", quantity},
                                                     {"salePrice", nasiyaRound(seed.total / quantity)},
                                                     {"totalPrice", seed.total},
                                                     {"measurementName", dearest->measurementName.toStdString()}});
        }
        trade.dollar = QStringLiteral("SOM");
        trade.gross = QStringLiteral("DONA");
        m_nasiya->plans << plan;
    }

    serve("GET", QStringLiteral("trade/(nasiya-trade-[^/]+)"), [this](const Call& call) {
        for (const NasiyaBook::Plan& plan : m_nasiya->plans) {
            if (plan.sale.trade.id == call.path[0])
                return nasiyaOk(plan.sale.toJson());
        }
        return nasiyaRefused(404, "Savdo topilmadi");
    });
    // A payment of an instalment sale; more than the debt is refused, as the server does.
    serve("POST", QStringLiteral("trade/(nasiya-trade-[^/]+)/payment"), [this](const Call& call) {
        const auto plan =
            std::find_if(m_nasiya->plans.begin(), m_nasiya->plans.end(),
                         [&](const NasiyaBook::Plan& each) { return each.sale.trade.id == call.path[0]; });
        if (plan == m_nasiya->plans.end())
            return nasiyaRefused(404, "Savdo topilmadi");
        double paid = 0;
        try {
            const boost::json::value sent = call.request.json();
            const toolkit::json::Reader body(sent, "payment");
            paid = body.decimal("paidSum");
        } catch (const std::exception&) {
            return nasiyaRefused(400, "Noto'g'ri so'rov");
        }
        TradeContent& trade = plan->sale.trade;
        if (!(paid > 0) || paid > trade.debtSum + 0.01)
            return nasiyaRefused(200, "To'lov summasi noto'g'ri");
        trade.paidSum = nasiyaRound(trade.paidSum + paid);
        trade.debtSum = nasiyaRound(std::max(0.0, trade.totalSum - trade.paidSum));
        return nasiyaOk(true, "To'lov qo'shildi");
    });
}

boost::json::array DemoServer::nasiyaOrders(const QString& branchId) const {
    boost::json::array orders;
    for (auto plan = m_nasiya->plans.crbegin(); plan != m_nasiya->plans.crend(); ++plan) {
        if (branchId.isEmpty() || plan->branchId == branchId)
            orders.push_back(planOrder(*plan));
    }
    return orders;
}

const TradeInfoModel* DemoServer::nasiyaSale(const QString& tradeId) const {
    for (const NasiyaBook::Plan& plan : m_nasiya->plans) {
        if (plan.sale.trade.id == tradeId)
            return &plan.sale;
    }
    return nullptr;
}

}  // namespace kavsar::demo
