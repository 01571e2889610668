#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

#include <optional>

namespace kavsar {

// One payment of a sale: written inside a sale and alone when a payment is added to a sale,
// read inside a stored sale.
struct PaymentUploadModel {
    double paidSum = 0.0;
    double paidSumDollar = 0.0;
    bool isDollar = false;
    QString paymentMethodId;
    QString paymentType;  // read from "paymentType", else "type"; written under both

    struct Changes {
        std::optional<double> paidSum{};
        std::optional<double> paidSumDollar{};
        std::optional<bool> isDollar{};
        std::optional<QString> paymentMethodId{};
        std::optional<QString> paymentType{};
    };

    static PaymentUploadModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    PaymentUploadModel copyWith(const Changes& changes) const;
    bool operator==(const PaymentUploadModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(PaymentUploadModel, (), (paidSum, paidSumDollar, isDollar, paymentMethodId, paymentType))
BOOST_DESCRIBE_STRUCT(PaymentUploadModel::Changes, (), (paidSum, paidSumDollar, isDollar, paymentMethodId, paymentType))

}  // namespace kavsar
