#include "core/records/waiting/waiting_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

WaitingProductGetDtoList WaitingProductGetDtoList::fromJson(const boost::json::value& value) {
    const Reader r(value, "order line");
    WaitingProductGetDtoList l;
    l.productId = r.text("productId");
    l.productTypePriceId = r.text("productTypePriceId");
    l.type = r.text("type");
    l.productName = r.text("productName");
    l.measurement = r.text("measurement");
    if (const boost::json::value* name = r.find("subMeasurementName"))
        l.subMeasurementName = *name;
    l.subMeasurementValue = r.decimal("subMeasurementValue");
    l.subMeasurement = r.boolean("subMeasurement");
    l.salePrice = r.decimal("salePrice");
    l.quantity = r.decimal("quantity");
    l.totalPrice = r.decimal("totalPrice");
    l.amount = r.decimal("amount");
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

WaitingModel WaitingModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "order");
    WaitingModel m;
    m.id = r.text("id");
    m.userId = r.text("userId");
    m.customerId = r.text("customerId");
    m.dollar = r.text("dollar");
    m.gross = r.text("gross");
    m.totalSum = r.integer("totalSum");
    m.advancePayment = r.decimal("advancePayment");
    m.quantity = r.decimal("quantity");
    m.description = r.text("description");
    m.waitingProductGetDtoList = r.list<WaitingProductGetDtoList>("waitingProductGetDtoList");
    return m;
}

boost::json::object WaitingModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "userId", userId);
    put(o, "customerId", customerId);
    put(o, "dollar", dollar);
    put(o, "gross", gross);
    put(o, "totalSum", totalSum);
    put(o, "advancePayment", advancePayment);
    put(o, "quantity", quantity);
    put(o, "description", description);
    put(o, "waitingProductGetDtoList", waitingProductGetDtoList);
    return o;
}

}  // namespace kavsar
