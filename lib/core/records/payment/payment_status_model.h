#pragma once

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

#include <optional>

namespace kavsar {

// A payment status; the point of sale looks statuses up by their text: "TOLANGAN" (paid),
// "QISMAN_TOLANGAN" (partly paid), "TOLANMAGAN" (not paid).
struct PaymentStatusModel {
    QString id;
    QString status;

    static PaymentStatusModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const PaymentStatusModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(PaymentStatusModel, (), (id, status))

#define KAVSAR_PAY_METHOD_MODEL_FIELDS(FIELD) \
    FIELD(QString, id, {}, Given)             \
    FIELD(QString, type, {}, Given)           \
    FIELD(bool, isDollar, false, Given, Unlisted)

// A pay method of the business. `isDollar` is never read nor written: screens set it by
// copy-with to mark the method as used in dollars.
struct PayMethodModel {
    KAVSAR_PAY_METHOD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_PAY_METHOD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    static PayMethodModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    PayMethodModel copyWith(const Changes& changes) const;
    bool operator==(const PayMethodModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(PayMethodModel, (), KAVSAR_PAY_METHOD_MODEL_FIELDS)

}  // namespace kavsar
