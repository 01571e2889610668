// The demo shop's reports, computed from what the shop holds and records: the best sellers
// and the most profitable goods from the sales made, the goods that have not sold from the
// shelves and the sales, the stock's worth from the shelves, the customers' figures from the
// customers and their sales, the suppliers' debts from the suppliers' books, and a log of sale items
// deleted over the last days. A sale made at the counter moves the figures at once.

#include "demo_server.h"

#include "core/records/purchase/purchase_model.h"
#include "core/records/purchase/supplier_model.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::numbers::roundMoney;

FakeResponse reportsOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

QDate reportsDay(const testing::RecordedRequest& request, const char* name) {
    return QDate::fromString(request.queryValue(QString::fromLatin1(name)), QStringLiteral("yyyy/MM/dd"));
}

struct SoldGoods {
    QString name;
    double quantity = 0;
    double sum = 0;
};

// How far back a period of the supplier analytics reaches; none for "ALL".
std::optional<qint64> reportsPeriodDays(const QString& period) {
    static const QHash<QString, qint64> days{{QStringLiteral("WEEK"), 7},
                                             {QStringLiteral("MONTH"), 30},
                                             {QStringLiteral("THREE_MONTHS"), 90},
                                             {QStringLiteral("SIX_MONTHS"), 180},
                                             {QStringLiteral("YEAR"), 365}};
    const auto found = days.find(period);
    return found == days.end() ? std::nullopt : std::optional<qint64>(*found);
}

boost::json::array reportsDateParts(const QDateTime& when) {
    return {when.date().year(), when.date().month(),  when.date().day(),
            when.time().hour(), when.time().minute(), when.time().second()};
}

}  // namespace

void DemoServer::installReportRoutes() {
    const QString segment = QStringLiteral("([^/]+)");

    // Sold between the two days, both included, as the sales list counts them; by quantity, or
    // by money with "bySellingAmount".
    serve("GET", QStringLiteral("reports/best-selling-product/") + segment, [this](const Call& call) {
        const BranchModel* place = branch(call.path[0]);
        if (!place)
            return reportsOk(boost::json::array());
        const QDate from = reportsDay(call.request, "startDate");
        const QDate to = reportsDay(call.request, "endDate");
        const bool byMoney = call.request.queryValue(QStringLiteral("bySellingAmount")) == u"true";
        QList<QString> order;
        QHash<QString, SoldGoods> sold;
        for (const TradeInfoModel& sale : m_trades) {
            if (sale.trade.branch.id != place->id)
                continue;
            const QDate day = QDateTime::fromMSecsSinceEpoch(sale.trade.payDate).date();
            if ((from.isValid() && day < from) || (to.isValid() && day > to))
                continue;
            for (const TradeProductList& line : sale.tradeProductList) {
                const QString name = line.product ? line.product->name : QString();
                if (!sold.contains(name))
                    order.append(name);
                SoldGoods& goods = sold[name];
                goods.name = name;
                goods.quantity += line.tradedQuantity;
                goods.sum = roundMoney(goods.sum + line.totalSalePrice);
            }
        }
        std::stable_sort(order.begin(), order.end(), [&](const QString& a, const QString& b) {
            return byMoney ? sold[a].sum > sold[b].sum : sold[a].quantity > sold[b].quantity;
        });
        boost::json::array rows;
        for (const QString& name : order) {
            const SoldGoods& goods = sold[name];
            rows.push_back(boost::json::object{{"productName", toJsonString(goods.name)},
                                               {"quantity", goods.quantity},
                                               {"branchName", toJsonString(place->name)},
                                               {"categoryName", toJsonString(goods.name.section(u' ', 0, 0))},
                                               {"tsPrice", goods.sum}});
        }
        return reportsOk(std::move(rows));
    });

    // The goods on the shelf that sold longest ago (never sold first), twenty of them.
    serve("GET", QStringLiteral("warehouse/less-sold/") + segment, [this](const Call& call) {
        QHash<QString, qint64> lastSold;
        for (const TradeInfoModel& sale : m_trades) {
            if (sale.trade.branch.id != call.path[0])
                continue;
            for (const TradeProductList& line : sale.tradeProductList) {
                if (line.product)
                    lastSold[line.product->id] = std::max(lastSold.value(line.product->id), sale.trade.payDate);
            }
        }
        QList<ProductForTradeModel> shelf;
        for (const ProductForTradeModel& product : m_shop.products.value(call.path[0])) {
            if (product.amount > 0)
                shelf.append(product);
        }
        std::stable_sort(shelf.begin(), shelf.end(), [&](const ProductForTradeModel& a, const ProductForTradeModel& b) {
            return lastSold.value(a.productId) < lastSold.value(b.productId);
        });
        boost::json::array rows;
        for (const ProductForTradeModel& product : shelf.mid(0, 20)) {
            rows.push_back(boost::json::object{{"name", toJsonString(product.name)},
                                               {"amount", product.amount},
                                               {"lastSoldDate", lastSold.value(product.productId)},
                                               {"money", roundMoney(product.amount * product.salePrice)}});
        }
        return reportsOk(boost::json::object{{"getLessProduct", std::move(rows)}});
    });

    // What one branch's shelves are worth at buy and at sale prices.
    serve("GET", QStringLiteral("reports/amounts-branch"), [this](const Call& call) {
        double buy = 0;
        double sale = 0;
        for (const ProductForTradeModel& product :
             m_shop.products.value(call.request.queryValue(QStringLiteral("branchId")))) {
            if (product.amount <= 0)
                continue;
            buy = roundMoney(buy + product.amount * product.buyPrice);
            sale = roundMoney(sale + product.amount * product.salePrice);
        }
        return reportsOk(boost::json::object{{"totalSumByBuyPrice", buy}, {"totalSumBySalePrice", sale}});
    });

    // The customers of the branch asked for (all without one) and what they owe, as the
    // customer list of that branch holds them.
    serve("GET", QStringLiteral("customer/count"), [this](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        qint64 count = 0;
        double debt = 0;
        for (const CustomerTradeModel& customer : m_shop.customers) {
            if (!branchId.isEmpty() && !customer.branches.contains(branchId))
                continue;
            ++count;
            debt = roundMoney(debt + std::max(0.0, customer.debt));
        }
        return reportsOk(boost::json::object{{"count", count}, {"debt", debt}});
    });

    serve("GET", QStringLiteral("customer/group"), [this](const Call&) {
        boost::json::array groups;
        const qsizetype all = std::max<qsizetype>(1, m_shop.customers.size());
        for (const AddCustomerGroupModel& group : m_customerGroups) {
            const QString id = group.id.value_or(QString());
            const auto count = std::count_if(m_shop.customers.begin(), m_shop.customers.end(),
                                             [&](const CustomerTradeModel& c) { return c.customerGroupId == id; });
            groups.push_back(boost::json::object{
                {"group", toJsonString(group.name)},
                {"count", qint64(count)},
                {"percentage", toJsonString(QString::number(double(count) * 100.0 / double(all), 'f', 1))}});
        }
        return reportsOk(std::move(groups));
    });

    // The customers who bought most in the branch, with what their sales earned.
    serve("GET", QStringLiteral("customer/top/") + segment, [this](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        QList<QString> order;
        QHash<QString, std::pair<double, double>> sums;
        for (const TradeInfoModel& sale : m_trades) {
            if (!sale.trade.customer || (!branchId.isEmpty() && sale.trade.branch.id != branchId))
                continue;
            const QString id = sale.trade.customer->id;
            if (!sums.contains(id))
                order.append(id);
            auto& [trade, profit] = sums[id];
            trade = roundMoney(trade + sale.trade.totalSum);
            profit = roundMoney(profit + sale.trade.totalProfit);
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](const QString& a, const QString& b) { return sums[a].first > sums[b].first; });
        boost::json::array rows;
        for (const QString& id : order.mid(0, 10)) {
            const CustomerTradeModel* buyer = customer(id);
            boost::json::object dto{{"name", toJsonString(buyer ? buyer->name : id)}};
            if (buyer && !buyer->customerGroupName.isEmpty())
                dto["customerGroupName"] = toJsonString(buyer->customerGroupName);
            rows.push_back(boost::json::object{{"customerDto", std::move(dto)},
                                               {"totalTradeSum", sums[id].first},
                                               {"totalProfitSum", sums[id].second}});
        }
        return reportsOk(std::move(rows));
    });

    installDeletedItemsLog();

    // The purchases of the period (and branch) with the suppliers owed most. What is paid is
    // what the purchases paid when they were made and what the branch paid off suppliers'
    // debts in the period; what is owed is the suppliers' debts as they stand (the opening ones,
    // the purchases, less the payments; a dollar debt in som at the shop's rate), the sum of
    // the list below it: a debt is the business's, not one branch's.
    serve("POST", QStringLiteral("purchase-analytics"), [this](const Call& call) {
        const boost::json::value body = toolkit::json::parse(call.request.body);
        const toolkit::json::Reader sent(body, "purchase analytics");
        const QString branchId = sent.text("branchId");
        const std::optional<qint64> days = reportsPeriodDays(sent.text("timeFilter"));
        const qint64 since = days ? QDateTime::currentDateTime().addDays(-*days).toMSecsSinceEpoch() : 0;
        double total = 0;
        double paid = supplierRepaid(branchId, since);
        qint64 count = 0;
        QHash<QString, std::pair<qint64, double>> bySupplier;
        for (const PurchaseModel& purchase : demoPurchases()) {
            if ((!branchId.isEmpty() && purchase.branch.id != branchId) || purchase.date < since)
                continue;
            total = roundMoney(total + purchase.totalSum);
            paid = roundMoney(paid + purchase.paidSum);
            ++count;
            auto& [purchases, sum] = bySupplier[purchase.supplier.id];
            ++purchases;
            sum = roundMoney(sum + purchase.totalSum);
        }
        QList<std::pair<SupplierModel, double>> owed;
        for (const SupplierModel& supplier : demoSuppliers()) {
            const double debt = roundMoney(supplier.debt + supplierDollarDebt(supplier.id) * m_shop.dollarRate);
            if (debt > 0)
                owed.append({supplier, debt});
        }
        std::stable_sort(owed.begin(), owed.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        double debt = 0;
        boost::json::array top;
        for (const auto& [supplier, owes] : owed) {
            debt = roundMoney(debt + owes);
            top.push_back(boost::json::object{{"supplierId", toJsonString(supplier.id)},
                                              {"supplierName", toJsonString(supplier.name)},
                                              {"debtSum", owes},
                                              {"purchaseCount", bySupplier.value(supplier.id).first},
                                              {"totalPurchaseSum", bySupplier.value(supplier.id).second}});
        }
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"totalSum", total},
                                                                              {"debtSum", debt},
                                                                              {"paidSum", paid},
                                                                              {"purchaseCount", count},
                                                                              {"topDebtSuppliers", std::move(top)}}));
    });
}

// Sale items deleted over the last days, newest first: the shop's goods, deleted by its
// sellers, in both branches.
void DemoServer::installDeletedItemsLog() {
    auto log = std::make_shared<QList<std::pair<QString, boost::json::object>>>();
    const QDateTime now = QDateTime::currentDateTime();
    int step = 0;
    for (const BranchModel& place : m_shop.branches) {
        const QList<ProductForTradeModel> goods = m_shop.products.value(place.id).mid(0, 12);
        for (const ProductForTradeModel& product : goods) {
            const DemoAccount& who = m_shop.accounts[step % m_shop.accounts.size()];
            const qint64 quantity = 1 + step % 3;
            log->append({place.id, boost::json::object{
                                       {"deletedAt", reportsDateParts(now.addSecs(-qint64(step) * 5 * 3600 - 600))},
                                       {"productName", toJsonString(product.name)},
                                       {"barcode", toJsonString(product.barcode)},
                                       {"quantity", quantity},
                                       {"price", product.salePrice},
                                       {"totalSum", roundMoney(product.salePrice * double(quantity))},
                                       {"userFirstName", toJsonString(who.user.firstName)},
                                       {"userLastName", toJsonString(who.user.lastName)}}});
            ++step;
        }
    }
    serve("GET", QStringLiteral("trade-logs/deleted-products"), [log](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        const int size = std::clamp(call.request.queryValue(QStringLiteral("size")).toInt(), 1, 100);
        boost::json::array kept;
        for (const auto& [placeId, entry] : *log) {
            if (branchId.isEmpty() || placeId == branchId)
                kept.push_back(entry);
        }
        const qint64 pages = (qint64(kept.size()) + size - 1) / size;
        boost::json::array data;
        for (qsizetype i = qsizetype(page) * size; i < qsizetype(kept.size()) && i < qsizetype(page + 1) * size; ++i)
            data.push_back(kept[size_t(i)]);
        return FakeResponse::json(200, boost::json::value(boost::json::object{
                                           {"success", true}, {"data", std::move(data)}, {"totalPages", pages}}));
    });
}

}  // namespace kavsar::demo
