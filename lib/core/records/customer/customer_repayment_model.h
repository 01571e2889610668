#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// One row of the multi-row repayment dialogs: an amount with its currency and pay method.
// The dialogs send a row marked negative with a minus sign; the mark itself is not sent.
struct RepaymentRow {
    double amount = 0.0;
    bool isDollar = false;
    QString payMethodId;
    bool isNegative = false;

    struct Changes {
        std::optional<double> amount{};
        std::optional<bool> isDollar{};
        std::optional<QString> payMethodId{};
        std::optional<bool> isNegative{};
    };

    boost::json::object toJson() const;
    RepaymentRow copyWith(const Changes& changes) const;
};
BOOST_DESCRIBE_STRUCT(RepaymentRow, (), (amount, isDollar, payMethodId, isNegative))
BOOST_DESCRIBE_STRUCT(RepaymentRow::Changes, (), (amount, isDollar, payMethodId, isNegative))

// One repayment, or one booked debt (a negative amount), sent for a customer.
struct CustomerRepaymentModel {
    QList<RepaymentRow> repaymentRows;  // not sent
    double repayment = 0.0;             // local currency; a dollar payment times the rate
    double repaymentDollar = 0.0;
    bool isDollar = false;
    QString id;  // the customer's id
    QString description;
    QString paymentMethodId;
    QString payDate;  // ISO-8601 local date-time text
    QString branchId;

    struct Changes {
        std::optional<QList<RepaymentRow>> repaymentRows{};
        std::optional<double> repayment{};
        std::optional<double> repaymentDollar{};
        std::optional<bool> isDollar{};
        std::optional<QString> id{};
        std::optional<QString> description{};
        std::optional<QString> paymentMethodId{};
        std::optional<QString> payDate{};
        std::optional<QString> branchId{};
    };

    boost::json::object toJson() const;
    CustomerRepaymentModel copyWith(const Changes& changes) const;
    // The eight sent fields, then the rows compared field by field.
    bool operator==(const CustomerRepaymentModel& other) const;
};
BOOST_DESCRIBE_STRUCT(CustomerRepaymentModel, (),
                      (repaymentRows, repayment, repaymentDollar, isDollar, id, description, paymentMethodId, payDate,
                       branchId))
BOOST_DESCRIBE_STRUCT(CustomerRepaymentModel::Changes, (),
                      (repaymentRows, repayment, repaymentDollar, isDollar, id, description, paymentMethodId, payDate,
                       branchId))

}  // namespace kavsar
