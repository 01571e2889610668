#include "core/records/payment/payment_status_model.h"

#include "core/records/json/copy_with.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

PaymentStatusModel PaymentStatusModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "payment status");
    return {r.text("id"), r.text("status")};
}

boost::json::object PaymentStatusModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "status", status);
    return o;
}

PayMethodModel PayMethodModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "pay method");
    return {r.text("id"), r.text("type"), false};
}

boost::json::object PayMethodModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "type", type);
    return o;
}

PayMethodModel PayMethodModel::copyWith(const Changes& changes) const {
    PayMethodModel m = *this;
    takeChange(m.id, changes.id);
    takeChange(m.type, changes.type);
    takeChange(m.isDollar, changes.isDollar);
    return m;
}

}  // namespace kavsar
