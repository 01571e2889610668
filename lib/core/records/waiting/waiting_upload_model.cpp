#include "core/records/waiting/waiting_upload_model.h"

#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"

#include <tuple>

namespace kavsar {

using toolkit::json::put;
using toolkit::json::putFields;
using toolkit::json::Reader;
using toolkit::json::readFields;

WaitingProductDtoList WaitingProductDtoList::fromJson(const boost::json::value& value) {
    const Reader r(value, "order line");
    WaitingProductDtoList l;
    readFields(r, l);
    l.productName = r.anyAsText("productName");
    l.productId = optionalAnyAsText(r, "productId");
    l.productTypePriceId = optionalAnyAsText(r, "productTypePriceId");
    const boost::json::value* subMeasurement = r.find("subMeasurement");
    l.subMeasurement = subMeasurement && subMeasurement->is_bool() && subMeasurement->get_bool();
    l.measurementName = r.anyAsText("measurementName");
    l.selectMeasurement = r.anyAsText("selectMeasurement");
    l.subMeasurementName = r.anyAsText("subMeasurementName");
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
    putFields(o, *this);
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
