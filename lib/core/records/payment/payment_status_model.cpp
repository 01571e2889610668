#include "core/records/payment/payment_status_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::Reader;
using toolkit::json::writeDescribed;

PaymentStatusModel PaymentStatusModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "payment status");
    return {r.text("id"), r.text("status")};
}

boost::json::object PaymentStatusModel::toJson() const {
    return writeDescribed(*this);
}

PayMethodModel PayMethodModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "pay method");
    return {r.text("id"), r.text("type"), false};
}

boost::json::object PayMethodModel::toJson() const {
    return writeDescribed(*this);
}

PayMethodModel PayMethodModel::copyWith(const Changes& changes) const {
    PayMethodModel m = withChanges(*this, changes);
    takeChange(m.isDollar, changes.isDollar);
    return m;
}

}  // namespace kavsar
