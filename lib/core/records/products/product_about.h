#pragma once

// The figures of one product as the product card shows them: totals, per-variant lines and the
// dates of its stock-takings.

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QDateTime>
#include <QList>
#include <QString>

namespace kavsar {

// A product's totals for the period.
struct ProductPageDto {
    double average = 0.0;
    qint64 day = 0;
    // The quantities needed for a week and for a month.
    qint64 week = 0;
    qint64 month = 0;
    double amount = 0.0;
    double soldAmount = 0.0;
    double purchaseAmount = 0.0;
    // The starting quantity; written after returnAmount.
    double revisionAmount = 0.0;
    double returnAmount = 0.0;
    double buyPrice = 0.0;
    double salePrice = 0.0;
    double soldPrice = 0.0;
    // 0 when the server sends it as text that is no number ("NaN").
    double profit = 0.0;

    static ProductPageDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductPageDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductPageDto, (),
                      (average, day, week, month, amount, soldAmount, purchaseAmount, returnAmount, revisionAmount,
                       buyPrice, salePrice, soldPrice, profit))

#define KAVSAR_TYPE_LIST_FIELDS(FIELD) \
    FIELD(QString, id, {})             \
    FIELD(QString, name, {})           \
    FIELD(QString, measurement, {})    \
    FIELD(QString, photo, {})          \
    FIELD(double, price, 0.0)          \
    FIELD(double, amount, 0.0)         \
    FIELD(double, soldAmount, 0.0)     \
    FIELD(double, profit, 0.0)         \
    FIELD(double, revisionAmount, 0.0)

// The figures of one variant.
struct TypeList {
    KAVSAR_TYPE_LIST_FIELDS(KAVSAR_RECORD_MEMBER)

    static TypeList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const TypeList&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(TypeList, (), KAVSAR_TYPE_LIST_FIELDS)

// The answer of GET "productAbout/{productId}".
struct ProductAbout {
    ProductPageDto productPageDto;
    QList<TypeList> typeList;
    // The stock-taking dates in local time, in the server's order.
    QList<QDateTime> revisionDates;

    static ProductAbout fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductAbout&) const = default;
};
// The dates are read and written by hand, as whole epoch milliseconds.
BOOST_DESCRIBE_STRUCT(ProductAbout, (), (productPageDto, typeList))

}  // namespace kavsar
