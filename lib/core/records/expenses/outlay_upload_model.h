#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// The expense the client sends.
struct OutlayUploadModel {
    QString outlayCategoryId;  // empty when no category is chosen
    double totalSum = 0.0;
    QString branchId;
    QString spenderId;
    QString paymentMethodId;
    QString description;
    QString date;  // ISO-8601 local midnight of a picked day, or "yyyy-MM-dd" of an unchanged one
    bool dollarOutlay = false;
    double repaymentDollar = 0.0;

    struct Changes {
        std::optional<QString> outlayCategoryId{};
        std::optional<double> totalSum{};
        std::optional<QString> branchId{};
        std::optional<QString> spenderId{};
        std::optional<QString> paymentMethodId{};
        std::optional<QString> description{};
        std::optional<QString> date{};
        std::optional<bool> dollarOutlay{};
        std::optional<double> repaymentDollar{};
    };

    boost::json::object toJson() const;
    OutlayUploadModel copyWith(const Changes& changes) const;
    bool operator==(const OutlayUploadModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(OutlayUploadModel, (),
                      (outlayCategoryId, totalSum, branchId, spenderId, paymentMethodId, description, date,
                       dollarOutlay, repaymentDollar))
BOOST_DESCRIBE_STRUCT(OutlayUploadModel::Changes, (),
                      (outlayCategoryId, totalSum, branchId, spenderId, paymentMethodId, description, date,
                       dollarOutlay, repaymentDollar))

// An expense category to create or rename.
struct OutlayCategoryUploadModel {
    QString branchId;
    QString title;

    struct Changes {
        std::optional<QString> branchId{};
        std::optional<QString> title{};
    };

    boost::json::object toJson() const;
    OutlayCategoryUploadModel copyWith(const Changes& changes) const;
    bool operator==(const OutlayCategoryUploadModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(OutlayCategoryUploadModel, (), (branchId, title))
BOOST_DESCRIBE_STRUCT(OutlayCategoryUploadModel::Changes, (), (branchId, title))

// One item line of a kitchen or construction expense.
struct Product {
    QString name;
    double price = 0.0;

    struct Changes {
        std::optional<QString> name{};
        std::optional<double> price{};
    };

    static Product fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    Product copyWith(const Changes& changes) const;
    bool operator==(const Product&) const = default;
};
BOOST_DESCRIBE_STRUCT(Product, (), (name, price))
BOOST_DESCRIBE_STRUCT(Product::Changes, (), (name, price))

// A kitchen ("KITCHEN") or construction ("CONSTRUCTION") expense with its item lines. The
// expense type is set by the page that opens the editor; copies keep it.
struct KitchenUploadModel {
    QString name;
    QString paymentId;
    QString branchId;
    bool dollar = false;
    QString status;
    QList<Product> products;

    struct Changes {
        std::optional<QString> name{};
        std::optional<QString> paymentId{};
        std::optional<QString> branchId{};
        std::optional<bool> dollar{};
        std::optional<QList<Product>> products{};
    };

    boost::json::object toJson() const;
    KitchenUploadModel copyWith(const Changes& changes) const;
    bool operator==(const KitchenUploadModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(KitchenUploadModel, (), (name, paymentId, branchId, dollar, status, products))
BOOST_DESCRIBE_STRUCT(KitchenUploadModel::Changes, (), (name, paymentId, branchId, dollar, products))

}  // namespace kavsar
