#pragma once

// One page of a product's stock movements.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

namespace kavsar {

// One stock movement.
struct ProductAmountList {
    QString name;
    // Epoch milliseconds.
    qint64 date = 0;
    // The kind of movement as a server word ("SOTILDI", "XARID QILINDI", ...).
    QString description;
    QString measurement;
    double amount = 0.0;
    // A stock-taking line.
    bool revision = false;
    double revisionAmount = 0.0;

    static ProductAmountList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductAmountList&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductAmountList, (), (name, date, description, measurement, amount, revision, revisionAmount))

// One page of GET "productAbout/amount/{productId}".
struct ProductAmountModel {
    qint64 totalItem = 0;
    qint64 totalPage = 0;
    qint64 currentPage = 0;
    QList<ProductAmountList> aboutDtoList;

    static ProductAmountModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductAmountModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductAmountModel, (), (totalItem, totalPage, currentPage, aboutDtoList))

}  // namespace kavsar
