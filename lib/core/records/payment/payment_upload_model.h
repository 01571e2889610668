#pragma once

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_PAYMENT_UPLOAD_MODEL_FIELDS(FIELD) \
    FIELD(double, paidSum, 0.0, Given)            \
    FIELD(double, paidSumDollar, 0.0, Given)      \
    FIELD(bool, isDollar, false, Given)           \
    FIELD(QString, paymentMethodId, {}, Given)    \
    FIELD(QString, paymentType, {}, Given) /* read from "paymentType", else "type"; written under both */

// One payment of a sale: written inside a sale and alone when a payment is added to a sale,
// read inside a stored sale.
struct PaymentUploadModel {
    KAVSAR_PAYMENT_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_PAYMENT_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    static PaymentUploadModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    PaymentUploadModel copyWith(const Changes& changes) const;
    bool operator==(const PaymentUploadModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(PaymentUploadModel, (), KAVSAR_PAYMENT_UPLOAD_MODEL_FIELDS)

}  // namespace kavsar
