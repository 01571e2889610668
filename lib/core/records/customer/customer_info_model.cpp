#include "core/records/customer/customer_info_model.h"

#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::Reader;
using toolkit::json::readFields;
using toolkit::json::writeDescribed;

CustomerInfoModel CustomerInfoModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "customer statistics");
    CustomerInfoModel m;
    readFields(r, m);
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
    return writeDescribed(*this);
}

}  // namespace kavsar
