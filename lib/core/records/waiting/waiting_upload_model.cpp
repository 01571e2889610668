#include "core/records/waiting/waiting_upload_model.h"

#include "core/records/json/json_converters.h"

#include <tuple>

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

WaitingProductDtoList WaitingProductDtoList::fromJson(const boost::json::value& value) {
    const Reader r(value, "order line");
    WaitingProductDtoList l;
    l.productName = r.anyAsText("productName");
    l.productId = optionalAnyAsText(r, "productId");
    l.productTypePriceId = optionalAnyAsText(r, "productTypePriceId");
    l.quantity = r.decimal("quantity");
    l.totalPrice = r.decimal("totalPrice");
    const boost::json::value* subMeasurement = r.find("subMeasurement");
    l.subMeasurement = subMeasurement && subMeasurement->is_bool() && subMeasurement->get_bool();
    l.measurementName = r.anyAsText("measurementName");
    l.selectMeasurement = r.anyAsText("selectMeasurement");
    l.subMeasurementName = r.anyAsText("subMeasurementName");
    l.subMeasurementValue = r.integer("subMeasurementValue");
    l.salePrice = r.decimal("salePrice");
    l.amount = r.decimal("amount");
    return l;
}

boost::json::object WaitingProductDtoList::toJson() const {
    boost::json::object o;
    put(o, "productName", productName);
    put(o, "productTypePriceId", productTypePriceId);
    put(o, "quantity", quantity);
    put(o, "totalPrice", totalPrice);
    put(o, "subMeasurement", subMeasurement);
    put(o, "measurementName", measurementName);
    put(o, "selectMeasurement", selectMeasurement);
    put(o, "subMeasurementName", subMeasurementName);
    put(o, "subMeasurementValue", subMeasurementValue);
    put(o, "salePrice", salePrice);
    if (productId && !productId->isEmpty())
        put(o, "productId", *productId);
    return o;
}

QString formatDeliveryDate(const QDateTime& dateTime) {
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:00", date.year(), date.month(), date.day(), time.hour(),
                             time.minute());
}

boost::json::object WaitingUploadModel::toJson() const {
    boost::json::object o;
    put(o, "dollar", dollar);
    put(o, "gross", gross);
    put(o, "branchId", branchId);
    put(o, "customerId", customerId);
    put(o, "userId", userId);
    put(o, "waitingProductDtoList", waitingProductDtoList);
    put(o, "description", description);
    put(o, "totalSum", totalSum);
    put(o, "advancePayment", advancePayment);
    put(o, "quantity", quantity);
    put(o, "deliveryId", deliveryId);
    put(o, "stepStatusId", stepStatusId);
    put(o, "deliveryDate", formatDeliveryDate(deliveryDate));
    put(o, "status", status);
    return o;
}

bool WaitingUploadModel::operator==(const WaitingUploadModel& other) const {
    const auto compared = [](const WaitingUploadModel& m) {
        return std::tie(m.dollar, m.gross, m.branchId, m.customerId, m.userId, m.waitingProductDtoList, m.description,
                        m.totalSum, m.advancePayment, m.quantity, m.stepStatusId);
    };
    return compared(*this) == compared(other);
}

}  // namespace kavsar
