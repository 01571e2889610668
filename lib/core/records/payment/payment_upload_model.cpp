#include "core/records/payment/payment_upload_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;
using toolkit::json::readFields;

PaymentUploadModel PaymentUploadModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "payment");
    PaymentUploadModel p;
    readFields(r, p);
    p.paymentType = r.has("paymentType") ? r.text("paymentType") : r.text("type");
    return p;
}

boost::json::object PaymentUploadModel::toJson() const {
    boost::json::object o = toolkit::json::writeDescribed(*this);
    put(o, "type", paymentType);
    return o;
}

PaymentUploadModel PaymentUploadModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar
