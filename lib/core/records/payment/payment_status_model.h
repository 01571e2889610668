#pragma once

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

// A pay method of the business. `isDollar` is never read nor written: screens set it by
// copy-with to mark the method as used in dollars.
struct PayMethodModel {
    QString id;
    QString type;
    bool isDollar = false;

    struct Changes {
        std::optional<QString> id{};
        std::optional<QString> type{};
        std::optional<bool> isDollar{};
    };

    static PayMethodModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    PayMethodModel copyWith(const Changes& changes) const;
    bool operator==(const PayMethodModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(PayMethodModel, (), (id, type))

}  // namespace kavsar
