#include "core/records/customer/customer_info_model.h"

#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

CustomerInfoModel CustomerInfoModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "customer statistics");
    CustomerInfoModel m;
    readFieldsExcept(r, m, {"segment"});
    m.lastTradeDate = readDateTime(r, "lastTradeDate");
    m.segment = optionalAnyAsText(r, "segment");
    return m;
}

// The figures the server works out from the sales are not written back.
boost::json::object CustomerInfoModel::toJson() const {
    boost::json::object o;
    put(o, "customerDto", customerDto);
    put(o, "totalTradeSum", totalTradeSum);
    put(o, "totalProfitSum", totalProfitSum);
    return o;
}

}  // namespace kavsar
