#include "core/records/trade/trade_model.h"

#include "core/records/json/json_converters.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

Trader Trader::fromJson(const boost::json::value& value) {
    const Reader r(value, "trader");
    return {r.text("id"), r.text("username"), r.text("firstName"), r.text("lastName"), r.text("phoneNumber")};
}

boost::json::object Trader::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "username", username);
    put(o, "firstName", firstName);
    put(o, "lastName", lastName);
    put(o, "phoneNumber", phoneNumber);
    return o;
}

TradeContent TradeContent::fromJson(const boost::json::value& value) {
    const Reader r(value, "trade");
    TradeContent t;
    t.id = r.text("id");
    t.updateAt = r.integer("updateAt");
    t.trader = r.record<Trader>("trader");
    t.customer = r.optional<CustomerTradeModel>("customer");
    t.branch = r.record<BranchModel>("branch");
    t.paymentStatus = r.record<PaymentStatusModel>("paymentStatus");
    t.payMethod = r.record<PayMethodModel>("payMethod");
    t.payDate = r.integer("payDate");
    t.totalSum = r.decimal("totalSum");
    t.paidSum = r.decimal("paidSum");
    t.paidSumDollar = r.decimal("paidSumDollar");
    t.debtSum = r.decimal("debtSum");
    t.debtSumDollar = r.decimal("debtSumDollar");
    t.totalProfit = r.decimal("totalProfit");
    t.dollar = r.text("dollar");
    t.gross = r.text("gross");
    t.invoice = optionalAnyAsText(r, "invoice");
    t.backing = r.boolean("backing");
    t.tradeDescription = r.text("tradeDescription");
    t.differentPayment = r.boolean("differentPayment");
    t.canEdit = r.boolean("canEdit");
    return t;
}

boost::json::object TradeContent::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "updateAt", updateAt);
    put(o, "trader", trader);
    put(o, "customer", customer);
    put(o, "branch", branch);
    put(o, "paymentStatus", paymentStatus);
    put(o, "payMethod", payMethod);
    put(o, "payDate", payDate);
    put(o, "totalSum", totalSum);
    put(o, "paidSum", paidSum);
    put(o, "paidSumDollar", paidSumDollar);
    put(o, "debtSum", debtSum);
    put(o, "debtSumDollar", debtSumDollar);
    put(o, "totalProfit", totalProfit);
    put(o, "dollar", dollar);
    put(o, "gross", gross);
    put(o, "invoice", invoice);
    put(o, "backing", backing);
    put(o, "tradeDescription", tradeDescription);
    put(o, "differentPayment", differentPayment);
    put(o, "canEdit", canEdit);
    return o;
}

TradeModel TradeModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "trade page");
    TradeModel m;
    m.content = r.list<TradeContent>("content");
    m.number = r.integer("number");
    m.totalPages = r.integer("totalPages");
    m.totalElements = r.integer("totalElements");
    return m;
}

boost::json::object TradeModel::toJson() const {
    boost::json::object o;
    put(o, "content", content);
    put(o, "number", number);
    put(o, "totalPages", totalPages);
    put(o, "totalElements", totalElements);
    return o;
}

}  // namespace kavsar
