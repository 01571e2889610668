#include "core/records/customer/customer_trade_model.h"

#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;
using toolkit::json::readFields;

CustomerTradeModel CustomerTradeModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "customer");
    CustomerTradeModel c;
    readFields(r, c);
    c.branches = anyAsTextList(r, "branches");
    c.payDate = readDateTime(r, "payDate");
    return c;
}

boost::json::object CustomerTradeModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "name", name);
    put(o, "phoneNumber", phoneNumber);
    put(o, "telegram", telegram);
    put(o, "description", description);
    put(o, "toliqism", toliqism);
    put(o, "familya", familya);
    put(o, "sex", sex);
    put(o, "traderId", traderId);
    put(o, "customerGroupId", customerGroupId);
    put(o, "customerGroupName", customerGroupName);
    put(o, "customerGroupPercent", customerGroupPercent);
    put(o, "branches", branches);
    put(o, "debt", debt);
    put(o, "dollarDebt", dollarDebt);
    put(o, "payDate", isoDateTimeValue(payDate));
    put(o, "birthday", birthday);
    put(o, "latitude", latitude);
    put(o, "longitude", longitude);
    put(o, "address", address);
    put(o, "lidCustomer", lidCustomer);
    return o;
}

}  // namespace kavsar
