#include "core/records/trade/trade_model.h"

#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;
using toolkit::json::readFields;
using toolkit::json::writeDescribed;

Trader Trader::fromJson(const boost::json::value& value) {
    const Reader r(value, "trader");
    return {r.text("id"), r.text("username"), r.text("firstName"), r.text("lastName"), r.text("phoneNumber")};
}

boost::json::object Trader::toJson() const {
    return writeDescribed(*this);
}

TradeContent TradeContent::fromJson(const boost::json::value& value) {
    const Reader r(value, "trade");
    TradeContent t;
    readFields(r, t);
    t.invoice = optionalAnyAsText(r, "invoice");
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

TOOLKIT_JSON_DESCRIBED_RECORD(TradeModel, "trade page")

}  // namespace kavsar
