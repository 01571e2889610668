#pragma once

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_REPAYMENT_ROW_FIELDS(FIELD) \
    FIELD(double, amount, 0.0, Given)      \
    FIELD(bool, isDollar, false, Given)    \
    FIELD(QString, payMethodId, {}, Given) \
    FIELD(bool, isNegative, false, Given)

// One row of the multi-row repayment dialogs: an amount with its currency and pay method.
// The dialogs send a row marked negative with a minus sign; the mark itself is not sent.
struct RepaymentRow {
    KAVSAR_REPAYMENT_ROW_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_REPAYMENT_ROW_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    RepaymentRow copyWith(const Changes& changes) const;
};
KAVSAR_DESCRIBE_RECORD(RepaymentRow, (), KAVSAR_REPAYMENT_ROW_FIELDS)

#define KAVSAR_CUSTOMER_REPAYMENT_MODEL_FIELDS(FIELD)                                                          \
    FIELD(QList<RepaymentRow>, repaymentRows, {}, Given) /* not sent */                                        \
    FIELD(double, repayment, 0.0, Given)                 /* local currency; a dollar payment times the rate */ \
    FIELD(double, repaymentDollar, 0.0, Given)                                                                 \
    FIELD(bool, isDollar, false, Given)                                                                        \
    FIELD(QString, id, {}, Given) /* the customer's id */                                                      \
    FIELD(QString, description, {}, Given)                                                                     \
    FIELD(QString, paymentMethodId, {}, Given)                                                                 \
    FIELD(QString, payDate, {}, Given) /* ISO-8601 local date-time text */                                     \
    FIELD(QString, branchId, {}, Given)

// One repayment, or one booked debt (a negative amount), sent for a customer.
struct CustomerRepaymentModel {
    KAVSAR_CUSTOMER_REPAYMENT_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_CUSTOMER_REPAYMENT_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    CustomerRepaymentModel copyWith(const Changes& changes) const;
    // The eight sent fields, then the rows compared field by field.
    bool operator==(const CustomerRepaymentModel& other) const;
};
KAVSAR_DESCRIBE_RECORD(CustomerRepaymentModel, (), KAVSAR_CUSTOMER_REPAYMENT_MODEL_FIELDS)

}  // namespace kavsar
