#include "core/records/customer/customer_trade_model.h"

#include "core/records/json/json_converters.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

CustomerTradeModel CustomerTradeModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "customer");
    CustomerTradeModel c;
    c.id = r.text("id");
    c.name = r.text("name");
    c.phoneNumber = r.text("phoneNumber");
    c.telegram = r.text("telegram");
    c.description = r.text("description");
    c.toliqism = r.text("toliqism");
    c.familya = r.text("familya");
    c.sex = r.optional<bool>("sex");
    c.traderId = r.text("traderId");
    c.customerGroupId = r.text("customerGroupId");
    c.customerGroupName = r.text("customerGroupName");
    c.customerGroupPercent = r.decimal("customerGroupPercent");
    c.branches = anyAsTextList(r, "branches");
    c.debt = r.decimal("debt");
    c.dollarDebt = r.decimal("dollarDebt");
    c.payDate = readDateTime(r, "payDate");
    c.birthday = r.integer("birthday");
    c.latitude = r.decimal("latitude");
    c.longitude = r.decimal("longitude");
    c.address = r.text("address");
    c.lidCustomer = r.boolean("lidCustomer");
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
