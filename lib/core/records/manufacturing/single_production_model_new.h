#pragma once

// One production run in its compact form.

#include "core/records/manufacturing/single_content_model_new.h"

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// A production run in the compact form.
struct ProductionModelNew {
    QString id;
    BranchModelNew branch;
    QString productId;
    QString productName;
    QString productBarcode;
    std::optional<QString> productTypePriceId;
    // Epoch milliseconds; only a JSON integer is accepted.
    qint64 date = 0;
    double totalQuantity = 0.0;
    double quantity = 0.0;
    // A decimal in this form, a whole number in the others.
    double invalid = 0.0;
    double totalPrice = 0.0;
    double contentPrice = 0.0;
    double cost = 0.0;
    // None when missing.
    std::optional<double> taskPrice;
    bool costEachOne = false;
    bool done = false;
    QString description;
    QString status;

    static ProductionModelNew fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductionModelNew&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductionModelNew, (),
                      (id, branch, productId, productName, productBarcode, productTypePriceId, date, totalQuantity,
                       quantity, invalid, totalPrice, contentPrice, cost, taskPrice, costEachOne, done, description,
                       status))

// The answer of GET "production/{id}".
struct SingleProductionModelNew {
    ProductionModelNew production;
    QList<CostGetDto> costGetDtoList;
    QList<ContentProductModelNew> contentProductList;

    static SingleProductionModelNew fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const SingleProductionModelNew&) const = default;
};

}  // namespace kavsar
