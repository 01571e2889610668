// The demo shop's sales history: a sale is deleted, a payment is added to a sale that left a
// debt, its sold lines are listed for taking goods back, and a returned line is booked against
// the line it came from (the sale receipt then reads it back with the sale's returns,
// demo_receipts.cpp).

#include "demo_server.h"

#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace kavsar::demo {

namespace {

testing::FakeResponse salesOk(boost::json::value object, const char* message = "OK") {
    return testing::FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", message}, {"object", std::move(object)}}));
}

testing::FakeResponse salesRefused(int status, const char* message) {
    return testing::FakeResponse::json(
        status, boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

}  // namespace

void DemoServer::installSalesRoutes() {
    serve("DELETE", QStringLiteral("trade/([^/]+)"), [this](const Call& call) {
        const auto gone = std::find_if(m_trades.begin(), m_trades.end(),
                                       [&](const TradeInfoModel& sale) { return sale.trade.id == call.path[0]; });
        if (gone == m_trades.end())
            return salesRefused(404, "Savdo topilmadi");
        m_trades.erase(gone);
        return salesOk(true, "Savdo o'chirildi");
    });
    serve("POST", QStringLiteral("trade/([^/]+)/payment"), [this](const Call& call) { return payTrade(call); });

    // The lines sold, newest sale first, with what can still come back.
    serve("GET", QStringLiteral("product-return/sold-list"), [this](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        const QString search = call.request.queryValue(QStringLiteral("search")).trimmed();
        boost::json::array lines;
        for (auto sale = m_trades.crbegin(); sale != m_trades.crend(); ++sale) {
            const TradeContent& trade = sale->trade;
            if (!branchId.isEmpty() && trade.branch.id != branchId)
                continue;
            const QString invoice = trade.invoice.value_or(QString());
            for (const TradeProductList& line : sale->tradeProductList) {
                const QString name = line.product ? line.product->name : QString();
                const QString barcode = line.product ? line.product->barcode : QString();
                if (!search.isEmpty() && !name.contains(search, Qt::CaseInsensitive) && !barcode.contains(search) &&
                    invoice != search)
                    continue;
                const double left = line.tradedQuantity - m_backed.value(line.id);
                if (left <= 0)
                    continue;
                const double unit =
                    line.tradedQuantity > 0 ? afterDiscount(trade, line.totalSalePrice) / line.tradedQuantity : 0.0;
                lines.push_back(boost::json::object{
                    {"tradeProductId", toolkit::json::toJsonString(line.id)},
                    {"tradeId", toolkit::json::toJsonString(trade.id)},
                    {"branchId", toolkit::json::toJsonString(trade.branch.id)},
                    {"branchName", toolkit::json::toJsonString(trade.branch.name)},
                    {"invoice", toolkit::json::toJsonString(invoice)},
                    {"productName", toolkit::json::toJsonString(name)},
                    {"barcode", toolkit::json::toJsonString(barcode)},
                    {"customerName", toolkit::json::toJsonString(trade.customer ? trade.customer->name : QString())},
                    {"soldQuantity", left},
                    {"unitPrice", std::round(unit * 100) / 100}});
            }
        }
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        boost::json::array shown;
        for (std::size_t i = std::size_t(page) * size; i < lines.size() && shown.size() < std::size_t(size); ++i)
            shown.push_back(lines[i]);
        return salesOk(boost::json::object{{"list", std::move(shown)}, {"totalElements", qint64(lines.size())}});
    });

    // A return is booked at once (the demo needs no approval) and never beyond what was sold.
    serve("POST", QStringLiteral("product-return/return"), [this](const Call& call) {
        QString lineId;
        double quantity = 0;
        bool toCashDesk = false;
        try {
            const boost::json::value sent = call.request.json();
            const toolkit::json::Reader body(sent, "return");
            lineId = body.text("tradeProductId");
            quantity = body.decimal("quantity");
            toCashDesk = body.boolean("isReturnMoneyToCashbox");
        } catch (const std::exception&) {
            return salesRefused(400, "So'rov noto'g'ri");
        }
        if (const std::optional<Refusal> refusal = bookReturn(lineId, quantity, toCashDesk))
            return salesRefused(refusal->status, refusal->message.toUtf8().constData());
        return salesOk(boost::json::object{{"tradeProductId", toolkit::json::toJsonString(lineId)}, {"quantity", quantity}},
                       "Mahsulot muvaffaqiyatli qaytarildi");
    });
}

testing::FakeResponse DemoServer::payTrade(const Call& call) {
    const auto sale = std::find_if(m_trades.begin(), m_trades.end(),
                                   [&](const TradeInfoModel& each) { return each.trade.id == call.path[0]; });
    if (sale == m_trades.end())
        return salesRefused(404, "Savdo topilmadi");
    PaymentUploadModel payment;
    try {
        const boost::json::value sent = call.request.json();
        if (!sent.is_object())
            return salesRefused(400, "So'rov noto'g'ri");
        payment = PaymentUploadModel::fromJson(sent);
    } catch (const std::exception&) {
        return salesRefused(400, "So'rov noto'g'ri");
    }
    const PayMethodModel* method = payMethod(payment.paymentMethodId);
    if (!method)
        return salesRefused(400, "To'lov turi topilmadi");
    TradeContent& trade = sale->trade;
    const bool dollarSale = trade.dollar == u"DOLLAR";
    // The books keep som; a payment in dollars counts at the shop's rate.
    const double amount = toolkit::numbers::roundMoney(payment.isDollar ? payment.paidSumDollar * m_shop.dollarRate
                                                                        : payment.paidSum);
    // Only what the sale still owes can be paid into it.
    if (!(amount > 0) || amount > trade.debtSum + 0.01)
        return salesRefused(400, "To'lov summasi savdo qarzidan oshmasligi kerak");
    trade.paidSum = toolkit::numbers::roundMoney(trade.paidSum + amount);
    trade.debtSum = toolkit::numbers::roundMoney(std::max(0.0, trade.debtSum - amount));
    if (dollarSale) {
        trade.paidSumDollar = toolkit::numbers::roundMoney(trade.paidSum / m_shop.dollarRate);
        trade.debtSumDollar = toolkit::numbers::roundMoney(trade.debtSum / m_shop.dollarRate);
    }
    trade.paymentStatus = payStatusOf(trade.paidSum, trade.debtSum);
    trade.updateAt = QDateTime::currentMSecsSinceEpoch();
    sale->paymentDtoList << payment;
    if (trade.customer) {
        if (CustomerTradeModel* buyer = customer(trade.customer->id)) {
            buyer->debt = toolkit::numbers::roundMoney(buyer->debt - amount);
            trade.customer = *buyer;
        }
    }
    book({0, trade.branch.id, method->id, payment.isDollar, payment.isDollar ? payment.paidSumDollar : payment.paidSum,
          0, QStringLiteral("Savdo ") + trade.invoice.value_or(QString()) + QStringLiteral(" to'lovi"),
          QStringLiteral("TRADE")});
    return salesOk(true, "To'lov qo'shildi");
}

std::optional<DemoServer::Refusal> DemoServer::bookReturn(const QString& lineId, double quantity, bool fromCashDesk) {
    for (TradeInfoModel& sale : m_trades) {
        for (const TradeProductList& line : std::as_const(sale.tradeProductList)) {
            if (line.id != lineId)
                continue;
            if (!(quantity > 0) || quantity > line.tradedQuantity - m_backed.value(line.id) + 1e-9)
                return Refusal{400, QStringLiteral("Qaytarish miqdori noto'g'ri")};
            TradeContent& trade = sale.trade;
            CustomerTradeModel* buyer = trade.customer ? customer(trade.customer->id) : nullptr;
            if (!buyer && !fromCashDesk)
                return Refusal{400, QStringLiteral("Mijoz biriktirilmagan savdoda qaytarishni kassadan bajaring")};
            m_backed[line.id] += quantity;
            if (line.product)
                moveStock(trade.branch.id, line.product->id, quantity,
                          line.productTypePrice ? line.productTypePrice->id : QString());

            const double share = quantity / line.tradedQuantity;
            const double listed = line.totalSalePrice * share;
            const double amount = toolkit::numbers::roundMoney(afterDiscount(trade, listed));
            trade.totalSum = toolkit::numbers::roundMoney(trade.totalSum - amount);
            // The line's profit is before the discount; the part of the discount that came
            // back with it no longer lowers the sale's profit.
            trade.totalProfit =
                toolkit::numbers::roundMoney(trade.totalProfit - line.profit * share + (listed - amount));
            const double fromDebt = std::min(trade.debtSum, amount);
            const double refund = toolkit::numbers::roundMoney(amount - fromDebt);
            trade.debtSum = toolkit::numbers::roundMoney(trade.debtSum - fromDebt);
            trade.paidSum = toolkit::numbers::roundMoney(std::max(0.0, trade.paidSum - refund));
            const bool dollarSale = trade.dollar == u"DOLLAR";
            if (dollarSale) {
                trade.paidSumDollar = toolkit::numbers::roundMoney(trade.paidSum / m_shop.dollarRate);
                trade.debtSumDollar = toolkit::numbers::roundMoney(trade.debtSum / m_shop.dollarRate);
            }
            trade.paymentStatus = payStatusOf(trade.paidSum, trade.debtSum);
            if (buyer)
                buyer->debt = toolkit::numbers::roundMoney(buyer->debt - fromDebt - (fromCashDesk ? 0.0 : refund));
            if (fromCashDesk && refund > 0) {
                const auto cash = std::find_if(m_shop.payMethods.begin(), m_shop.payMethods.end(),
                                               [](const PayMethodModel& method) { return method.type == u"Naqd"; });
                if (cash != m_shop.payMethods.end())
                    book({0, trade.branch.id, cash->id, dollarSale, dollarSale ? -refund / m_shop.dollarRate : -refund,
                          0, QStringLiteral("Qaytarish: ") + trade.invoice.value_or(QString()), QStringLiteral("TRADE")});
            }
            m_returned << ReturnedGoods{QDateTime::currentMSecsSinceEpoch(), quantity, amount};
            return std::nullopt;
        }
    }
    return Refusal{404, QStringLiteral("Savdo qatori topilmadi")};
}

double DemoServer::afterDiscount(const TradeContent& trade, double listed) const {
    const double percent = m_saleDiscounts.value(trade.id);
    return listed - listed * percent / 100.0;
}

TradeInfoModel DemoServer::standing(const TradeInfoModel& sale) const {
    TradeInfoModel now = sale;
    now.tradeProductList.clear();
    for (TradeProductList line : sale.tradeProductList) {
        const double back = m_backed.value(line.id);
        if (back <= 0) {
            now.tradeProductList << line;
            continue;
        }
        const double left = line.tradedQuantity - back;
        if (left <= 1e-9)
            continue;
        const double share = left / line.tradedQuantity;
        line.totalSalePrice = toolkit::numbers::roundMoney(line.totalSalePrice * share);
        line.totalSalePriceDollar = toolkit::numbers::roundMoney(line.totalSalePriceDollar * share);
        line.profit = toolkit::numbers::roundMoney(line.profit * share);
        line.tradedQuantity = left;
        now.tradeProductList << line;
    }
    return now;
}

void DemoServer::addReturnMoves(PeriodMoves& moves, qint64 from, qint64 to) const {
    for (const ReturnedGoods& back : m_returned) {
        if (back.date <= from || back.date > to)
            continue;
        moves.returnedQuantity += back.quantity;
        moves.returnedSum = toolkit::numbers::roundMoney(moves.returnedSum + back.sum);
    }
}

void DemoServer::clearSaleDebts(const QString& customerId, double som) {
    // Oldest first: the list keeps the sales in the order they were booked.
    for (TradeInfoModel& sale : m_trades) {
        TradeContent& trade = sale.trade;
        if (!(som > 0))
            return;
        if (!trade.customer || trade.customer->id != customerId || !(trade.debtSum > 0))
            continue;
        const double cleared = std::min(trade.debtSum, som);
        som = toolkit::numbers::roundMoney(som - cleared);
        trade.paidSum = toolkit::numbers::roundMoney(trade.paidSum + cleared);
        trade.debtSum = toolkit::numbers::roundMoney(trade.debtSum - cleared);
        if (trade.dollar == u"DOLLAR") {
            trade.paidSumDollar = toolkit::numbers::roundMoney(trade.paidSum / m_shop.dollarRate);
            trade.debtSumDollar = toolkit::numbers::roundMoney(trade.debtSum / m_shop.dollarRate);
        }
        trade.paymentStatus = payStatusOf(trade.paidSum, trade.debtSum);
    }
}

}  // namespace kavsar::demo
