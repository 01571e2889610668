#pragma once

// A recipe in its compact form, whose members are mostly required.

#include "core/records/manufacturing/cost_type_model.h"
#include "core/records/manufacturing/production_upload.h"

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// The compact records of a recipe (GET "content/new/{id}") and of a run: their members are
// required unless marked otherwise, and a missing or null one fails the read.
struct BranchModelNew {
    QString id;
    QString name;

    static BranchModelNew fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const BranchModelNew&) const = default;
};
BOOST_DESCRIBE_STRUCT(BranchModelNew, (), (id, name))

struct ProductModelNew {
    QString id;
    QString name;
    QString barcode;
    // A "totalPrice" member, when present, must be a number; it is not kept.
    double salePrice = 0.0;

    static ProductModelNew fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductModelNew&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductModelNew, (), (id, name, barcode, salePrice))

// One ingredient line of the compact form.
struct ContentProductModelNew {
    QString id;
    ProductModelNew product;
    double quantity = 0.0;
    // 0 when missing.
    double totalPrice = 0.0;
    bool byProduct = false;
    bool lossProduct = false;
    // None when missing; written as null then.
    std::optional<QString> measurementName;
    std::optional<double> productWarehouseAmount;

    static ContentProductModelNew fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ContentProductModelNew&) const = default;
};
BOOST_DESCRIBE_STRUCT(ContentProductModelNew, (),
                      (id, product, quantity, totalPrice, byProduct, lossProduct, measurementName,
                       productWarehouseAmount))

// One cost line of the compact form.
struct CostGetDto {
    QString costTypeId;
    QString costTypeName;
    double sum = 0.0;

    static CostGetDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CostGetDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(CostGetDto, (), (costTypeId, costTypeName, sum))

// A recipe in the compact form.
struct ContentModelNew {
    QString id;
    BranchModelNew branch;
    ProductModelNew product;
    double quantity = 0.0;
    double cost = 0.0;
    bool costEachOne = false;
    double contentPrice = 0.0;
    double totalPrice = 0.0;
    QList<ContentProductModelNew> contentProducts;
    // Empty when missing.
    QList<CostGetDto> costGetDtoList;
    // None when missing; not written.
    std::optional<QString> mainMeasurementName;

    static ContentModelNew fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ContentModelNew&) const = default;
};
BOOST_DESCRIBE_STRUCT(ContentModelNew, (),
                      (id, branch, product, quantity, cost, costEachOne, contentPrice, totalPrice, contentProducts,
                       costGetDtoList, mainMeasurementName))

// The compact recipe as the manufacturing repository hands it on; built around the answer's
// "object", never read itself.
struct SingleContentModelNew {
    ContentModelNew content;

    boost::json::object toJson() const;
    bool operator==(const SingleContentModelNew&) const = default;
};
BOOST_DESCRIBE_STRUCT(SingleContentModelNew, (), (content))

// Starts a production run from a recipe in its compact form.
struct ParseToProductionUpload {
    // The run that makes the recipe's quantity with its lines and costs, dated `now` (local
    // time, written without a zone). Each line's unit price is its total over its quantity (0
    // for no quantity); a cost line keeps its identifier and sum and gets the first of
    // `lessProducts` with that identifier, or no cost type when none has it.
    static ProductionUploadModel getProductionUploadModel(const SingleContentModelNew& recipe,
                                                          const QList<GetLessProduct>& lessProducts,
                                                          const QDateTime& now = QDateTime::currentDateTime());
};

}  // namespace kavsar
