#include "core/records/waiting/waiting_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;
using toolkit::json::readFields;

WaitingProductGetDtoList WaitingProductGetDtoList::fromJson(const boost::json::value& value) {
    const Reader r(value, "order line");
    WaitingProductGetDtoList l;
    readFields(r, l);
    if (const boost::json::value* name = r.find("subMeasurementName"))
        l.subMeasurementName = *name;
    return l;
}

boost::json::object WaitingProductGetDtoList::toJson() const {
    boost::json::object o;
    put(o, "productId", productId);
    put(o, "productTypePriceId", productTypePriceId);
    put(o, "type", type);
    put(o, "productName", productName);
    put(o, "measurement", measurement);
    put(o, "subMeasurementName", subMeasurementName);
    put(o, "subMeasurementValue", subMeasurementValue);
    put(o, "subMeasurement", subMeasurement);
    put(o, "salePrice", salePrice);
    put(o, "quantity", quantity);
    put(o, "totalPrice", totalPrice);
    put(o, "amount", amount);
    return o;
}

TOOLKIT_JSON_DESCRIBED_RECORD(WaitingModel, "order")

}  // namespace kavsar
