#include "core/records/customer/customer_info_model.h"

#include "core/records/json/json_converters.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

CustomerInfoModel CustomerInfoModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "customer statistics");
    CustomerInfoModel m;
    m.customerDto = r.record<CustomerTradeModel>("customerDto");
    m.totalTradeSum = r.decimal("totalTradeSum");
    m.totalProfitSum = r.decimal("totalProfitSum");
    m.totalTradeCount = r.integer("totalTradeCount");
    m.averageTradeCheck = r.decimal("averageTradeCheck");
    m.averageProfitPerTrade = r.decimal("averageProfitPerTrade");
    m.churnRisk = r.decimal("churnRisk");
    m.clv = r.decimal("clv");
    m.lastTradeDate = readDateTime(r, "lastTradeDate");
    m.rfmScore = r.optional<qint64>("rfmScore");
    m.segment = optionalAnyAsText(r, "segment");
    m.carshback = r.decimal("carshback");
    return m;
}

boost::json::object CustomerInfoModel::toJson() const {
    boost::json::object o;
    put(o, "customerDto", customerDto);
    put(o, "totalTradeSum", totalTradeSum);
    put(o, "totalProfitSum", totalProfitSum);
    return o;
}

}  // namespace kavsar
