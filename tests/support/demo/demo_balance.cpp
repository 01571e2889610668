// The demo shop's balance snapshots ("total-report-balance/..."): a preview is computed from
// the demo's own books on every request (the shelves' stock at its buying price, the
// suppliers' debts in som and dollars, the customers' debts, the staff and their salary
// agreements, and what the period since the last stored snapshot moved: sales less what came
// back (the shop's earlier days as the statistics count them, and the sales made while the
// demo runs), returns, returns to suppliers, expenses, salaries paid, money and goods transfers,
// stock-takings that found a loss, production); a saved one is kept with an id and listed
// newest first. The cash desks' balances ("balance/get-balance/...") come from the cash desk
// book.

#include "demo_server.h"

#include "core/records/expenses/outlay_model.h"
#include "core/records/purchase/supplier_model.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::numbers::roundMoney;

FakeResponse balanceOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse balanceRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

boost::json::string balanceText(const QString& text) {
    return toolkit::json::toJsonString(text);
}

// The first snapshot counts the period from this many days back.
constexpr int kFirstPeriodDays = 30;

}  // namespace

struct DemoServer::BalanceBook {
    QList<boost::json::object> saved;  // newest first
    int nextId = 1;
};

boost::json::object DemoServer::balanceSnapshot() const {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const double rate = m_shop.dollarRate;
    const bool first = m_balance->saved.isEmpty();
    const qint64 since = first ? now - qint64(kFirstPeriodDays) * 24 * 3600 * 1000
                               : m_balance->saved.first().at("createdAt").to_number<qint64>();
    boost::json::object s;
    s["businessId"] = balanceText(m_shop.businessId);
    s["businessName"] = balanceText(m_shop.businessName);
    s["createdAt"] = now;
    s["periodStart"] = since;
    s["periodEnd"] = now;
    s["firstSnapshot"] = first;
    s["dollarRate"] = rate;

    double quantity = 0, som = 0, dollars = 0, bought = 0;
    boost::json::array inventory;
    for (const BranchModel& place : m_shop.branches) {
        double branchQuantity = 0, branchSom = 0, branchDollars = 0;
        for (const ProductForTradeModel& product : m_shop.products.value(place.id)) {
            const double amount = std::max(0.0, product.amount);
            branchQuantity += amount;
            if (product.buyDollar)
                branchDollars += amount * product.buyPriceDollar;
            else
                branchSom += amount * product.buyPrice;
        }
        const double branchTotal = roundMoney(branchSom + branchDollars * rate);
        inventory.push_back(boost::json::object{
            {"branchName", balanceText(place.name)},
            {"productQuantity", branchQuantity},
            {"productSum", roundMoney(branchSom)},
            {"productDollarSum", roundMoney(branchDollars)},
            {"productTotalSomEquivalent", branchTotal},
            {"productTotalDollarEquivalent", rate > 0 ? roundMoney(branchTotal / rate) : 0.0},
            {"averageBuyPrice", branchQuantity > 0 ? roundMoney(branchTotal / branchQuantity) : 0.0}});
        quantity += branchQuantity;
        som += branchSom;
        dollars += branchDollars;
        bought += branchTotal;
    }
    s["productQuantity"] = quantity;
    s["productSum"] = roundMoney(som);
    s["productDollarSum"] = roundMoney(dollars);
    s["productAverageBuyPrice"] = quantity > 0 ? roundMoney(bought / quantity) : 0.0;
    s["productTotalSomEquivalent"] = roundMoney(bought);
    s["productTotalDollarEquivalent"] = rate > 0 ? roundMoney(bought / rate) : 0.0;

    // A supplier's debt above 0 is what the shop owes it; below 0, what it owes the shop. The
    // debts kept in dollars stay dollars beside the som ones; the totals convert them.
    double supplierDebt = 0, supplierCredit = 0, supplierDebtDollar = 0, supplierCreditDollar = 0;
    const QList<SupplierModel> suppliers = demoSuppliers();
    for (const SupplierModel& supplier : suppliers) {
        (supplier.debt >= 0 ? supplierDebt : supplierCredit) += std::abs(supplier.debt);
        const double dollars = supplierDollarDebt(supplier.id);
        (dollars >= 0 ? supplierDebtDollar : supplierCreditDollar) += std::abs(dollars);
    }
    const double supplierDebtTotal = roundMoney(supplierDebt + supplierDebtDollar * rate);
    const double supplierCreditTotal = roundMoney(supplierCredit + supplierCreditDollar * rate);
    s["supplierCount"] = qint64(suppliers.size());
    s["supplierDebtSum"] = roundMoney(supplierDebt);
    s["supplierCreditSum"] = roundMoney(supplierCredit);
    s["supplierDebtDollar"] = roundMoney(supplierDebtDollar);
    s["supplierCreditDollar"] = roundMoney(supplierCreditDollar);
    s["supplierDebtTotalSomEquivalent"] = supplierDebtTotal;
    s["supplierCreditTotalSomEquivalent"] = supplierCreditTotal;
    s["supplierDebtTotalDollarEquivalent"] = rate > 0 ? roundMoney(supplierDebtTotal / rate) : 0.0;
    s["supplierCreditTotalDollarEquivalent"] = rate > 0 ? roundMoney(supplierCreditTotal / rate) : 0.0;

    double customerDebt = 0, customerCredit = 0;
    for (const CustomerTradeModel& customer : m_shop.customers)
        (customer.debt >= 0 ? customerDebt : customerCredit) += std::abs(customer.debt);
    s["customerCount"] = qint64(m_shop.customers.size());
    s["customerDebtSum"] = roundMoney(customerDebt);
    s["customerCreditSum"] = roundMoney(customerCredit);
    s["customerDebtTotalDollarEquivalent"] = rate > 0 ? roundMoney(customerDebt / rate) : 0.0;
    s["customerCreditTotalDollarEquivalent"] = rate > 0 ? roundMoney(customerCredit / rate) : 0.0;

    s["employeeCount"] = qint64(m_shop.accounts.size());
    s["monthlySalarySum"] = monthlySalaryFund();

    qint64 sales = 0;
    double sold = 0, revenue = 0, revenueDollars = 0, profit = 0;
    boost::json::array periods;
    const QDate fromDay = QDateTime::fromMSecsSinceEpoch(since).date();
    const QDate toDay = QDateTime::fromMSecsSinceEpoch(now).date();
    // The shop's earlier days count as the statistics count them: whole days after the one the
    // period starts on, up to yesterday.
    const QDate firstWholeDay = fromDay.addDays(1);
    for (const BranchModel& place : m_shop.branches) {
        const DaySales earlier = earlierDaysSales(place.id, firstWholeDay, toDay);
        sales += earlier.count;
        sold += earlier.pieces;
        double branchRevenue = earlier.sum, branchProfit = earlier.profit;
        for (const TradeInfoModel& sale : m_trades) {
            if (sale.trade.branch.id != place.id || sale.trade.payDate <= since || sale.trade.payDate > now)
                continue;
            ++sales;
            branchRevenue += sale.trade.totalSum;
            branchProfit += sale.trade.totalProfit;
            // A dollar sale's own dollars; its som value is in the revenue already.
            if (sale.trade.dollar == u"DOLLAR")
                revenueDollars += sale.trade.paidSumDollar + sale.trade.debtSumDollar;
            // What the customers kept: a returned piece is no longer sold.
            for (const TradeProductList& line : sale.tradeProductList)
                sold += line.tradedQuantity - m_backed.value(line.id);
        }
        periods.push_back(boost::json::object{{"branchName", balanceText(place.name)},
                                              {"tradeSum", roundMoney(branchRevenue)},
                                              {"tradeProfit", roundMoney(branchProfit)},
                                              {"outlaySum", outlaySum(fromDay, toDay, place.id)}});
        revenue += branchRevenue;
        profit += branchProfit;
    }
    s["periodTradeCount"] = sales;
    s["periodTradeQuantity"] = sold;
    s["periodTradeSum"] = roundMoney(revenue);
    s["periodTradeDollarSum"] = roundMoney(revenueDollars);
    s["periodTradeProfit"] = roundMoney(profit);
    s["periodAverageCheck"] = sales > 0 ? roundMoney(revenue / double(sales)) : 0.0;
    s["periodOutlaySum"] = outlaySum(fromDay, toDay, QString());
    // The count of the same expenses the sum adds up, so the card never pairs a sum with "0".
    qint64 outlays = 0;
    double outlayDollars = 0;
    for (const OutlayModel& outlay : demoOutlays()) {
        const QDate day = QDateTime::fromMSecsSinceEpoch(outlay.date).date();
        if ((fromDay.isValid() && day < fromDay) || (toDay.isValid() && day > toDay))
            continue;
        ++outlays;
        if (outlay.dollarOutlay)
            outlayDollars += outlay.totalSum;
    }
    s["periodOutlayCount"] = outlays;
    s["periodOutlayDollarSum"] = roundMoney(outlayDollars);

    PeriodMoves moves;
    addReturnMoves(moves, since, now);
    addSupplierReturnMoves(moves, since, now);
    addSalaryMoves(moves, since, now);
    addGoodsTransferMoves(moves, since, now);
    addStockCountMoves(moves, since, now);
    addProductionMoves(moves, since, now);
    // A transfer between branches is booked as money out of one desk and into another: the
    // outgoing half counts it once.
    for (const CashMovement& movement : m_cashMovements) {
        if (movement.source != u"TRANSFER" || movement.summa >= 0 || movement.date <= since || movement.date > now)
            continue;
        ++moves.moneyTransferCount;
        (movement.dollar ? moves.moneyTransferDollarSum : moves.moneyTransferSum) -= movement.summa;
    }
    s["periodReturnedProductQuantity"] = moves.returnedQuantity;
    s["periodReturnedProductSum"] = roundMoney(moves.returnedSum);
    s["periodPurchaseReturnedQuantity"] = moves.supplierReturnedQuantity;
    s["periodPurchaseReturnedSum"] = roundMoney(moves.supplierReturnedSum);
    s["periodSalaryPaidSum"] = roundMoney(moves.salaryPaidSum);
    s["periodBranchTransferCount"] = moves.moneyTransferCount;
    s["periodBranchTransferSum"] = roundMoney(moves.moneyTransferSum);
    s["periodBranchTransferDollarSum"] = roundMoney(moves.moneyTransferDollarSum);
    s["periodLossRevisionCount"] = moves.lossCounts;
    s["periodLossQuantity"] = moves.lossQuantity;
    s["periodLossSum"] = roundMoney(moves.lossSum);
    s["periodProductionQuantity"] = moves.producedQuantity;
    s["periodProductionSum"] = roundMoney(moves.producedSum);
    s["periodExchangeProductCount"] = moves.goodsTransferCount;
    s["periodExchangeProductQuantity"] = moves.goodsTransferQuantity;
    s["periodExchangeProductSum"] = roundMoney(moves.goodsTransferSum);
    // The breakdowns go as JSON text inside strings, as the real server sends them.
    s["inventoryBranchesJson"] = toolkit::json::toText(inventory);
    s["periodBranchesJson"] = toolkit::json::toText(periods);
    return s;
}

void DemoServer::installBalanceRoutes() {
    m_balance = std::make_shared<BalanceBook>();
    const QString segment = QStringLiteral("([^/]+)");
    auto ownBusiness = [this](const Call& call) { return call.path.value(0) == m_shop.businessId; };
    serve("GET", QStringLiteral("total-report-balance/preview/") + segment, [this, ownBusiness](const Call& call) {
        if (!ownBusiness(call))
            return balanceRefused(404, "Biznes topilmadi");
        return balanceOk(balanceSnapshot());
    });
    serve("POST", QStringLiteral("total-report-balance/save/") + segment, [this, ownBusiness](const Call& call) {
        if (!ownBusiness(call))
            return balanceRefused(404, "Biznes topilmadi");
        boost::json::object snapshot = balanceSnapshot();
        snapshot["id"] = balanceText(QStringLiteral("trb-%1").arg(m_balance->nextId++));
        snapshot["createdById"] = balanceText(call.user.id);
        snapshot["createdByUsername"] = balanceText(call.user.username);
        m_balance->saved.prepend(snapshot);
        return balanceOk(std::move(snapshot));
    });
    serve("GET", QStringLiteral("total-report-balance/get-by-business/") + segment,
          [this, ownBusiness](const Call& call) {
              if (!ownBusiness(call))
                  return balanceRefused(404, "Biznes topilmadi");
              const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
              const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
              boost::json::array content;
              for (const boost::json::object& snapshot : m_balance->saved.mid(qsizetype(page) * size, size))
                  content.push_back(snapshot);
              return balanceOk(boost::json::object{{"content", std::move(content)},
                                                   {"totalElements", qint64(m_balance->saved.size())},
                                                   {"number", page},
                                                   {"size", size}});
          });
    serve("GET", QStringLiteral("total-report-balance/get-by-id/") + segment, [this](const Call& call) {
        for (const boost::json::object& snapshot : std::as_const(m_balance->saved)) {
            if (toolkit::json::anyAsText(snapshot.at("id")) == call.path.value(0))
                return balanceOk(snapshot);
        }
        return balanceRefused(404, "Hisobot topilmadi");
    });
}

}  // namespace kavsar::demo
