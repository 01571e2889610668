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
    boost::json::object o;
    put(o, "paidSum", paidSum);
    put(o, "paidSumDollar", paidSumDollar);
    put(o, "isDollar", isDollar);
    put(o, "paymentMethodId", paymentMethodId);
    put(o, "paymentType", paymentType);
    put(o, "type", paymentType);
    return o;
}

PaymentUploadModel PaymentUploadModel::copyWith(const Changes& changes) const {
    PaymentUploadModel p = *this;
    takeChange(p.paidSum, changes.paidSum);
    takeChange(p.paidSumDollar, changes.paidSumDollar);
    takeChange(p.isDollar, changes.isDollar);
    takeChange(p.paymentMethodId, changes.paymentMethodId);
    takeChange(p.paymentType, changes.paymentType);
    return p;
}

}  // namespace kavsar
