#pragma once

// A recipe in its compact form, whose members are mostly required.

#include "core/records/json/record_fields.h"
#include "core/records/manufacturing/cost_type_model.h"
#include "core/records/manufacturing/production_upload.h"

#include "toolkit/json/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_BRANCH_MODEL_NEW_FIELDS(FIELD) \
    FIELD(QString, id, {})                    \
    FIELD(QString, name, {})

// The compact records of a recipe (GET "content/new/{id}") and of a run: their members are
// required unless marked otherwise, and a missing or null one fails the read.
struct BranchModelNew {
    KAVSAR_BRANCH_MODEL_NEW_FIELDS(KAVSAR_RECORD_MEMBER)

    static BranchModelNew fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const BranchModelNew&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(BranchModelNew, (), KAVSAR_BRANCH_MODEL_NEW_FIELDS)

#define KAVSAR_PRODUCT_MODEL_NEW_FIELDS(FIELD)                                   \
    FIELD(QString, id, {})                                                       \
    FIELD(QString, name, {})                                                     \
    FIELD(QString, barcode, {})                                                  \
    /* A "totalPrice" member, when present, must be a number; it is not kept. */ \
    FIELD(double, salePrice, 0.0)

struct ProductModelNew {
    KAVSAR_PRODUCT_MODEL_NEW_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductModelNew fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductModelNew&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductModelNew, (), KAVSAR_PRODUCT_MODEL_NEW_FIELDS)

#define KAVSAR_CONTENT_PRODUCT_MODEL_NEW_FIELDS(FIELD) \
    FIELD(QString, id, {})                             \
    FIELD(ProductModelNew, product, {})                \
    FIELD(double, quantity, 0.0)                       \
    /* 0 when missing. */                              \
    FIELD(double, totalPrice, 0.0)                     \
    FIELD(bool, byProduct, false)                      \
    FIELD(bool, lossProduct, false)                    \
    /* None when missing; written as null then. */     \
    FIELD(std::optional<QString>, measurementName, {}) \
    FIELD(std::optional<double>, productWarehouseAmount, {})

// One ingredient line of the compact form.
struct ContentProductModelNew {
    KAVSAR_CONTENT_PRODUCT_MODEL_NEW_FIELDS(KAVSAR_RECORD_MEMBER)

    static ContentProductModelNew fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ContentProductModelNew&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ContentProductModelNew, (), KAVSAR_CONTENT_PRODUCT_MODEL_NEW_FIELDS)

#define KAVSAR_COST_GET_DTO_FIELDS(FIELD) \
    FIELD(QString, costTypeId, {})        \
    FIELD(QString, costTypeName, {})      \
    FIELD(double, sum, 0.0)

// One cost line of the compact form.
struct CostGetDto {
    KAVSAR_COST_GET_DTO_FIELDS(KAVSAR_RECORD_MEMBER)

    static CostGetDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CostGetDto&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(CostGetDto, (), KAVSAR_COST_GET_DTO_FIELDS)

#define KAVSAR_CONTENT_MODEL_NEW_FIELDS(FIELD)                \
    FIELD(QString, id, {})                                    \
    FIELD(BranchModelNew, branch, {})                         \
    FIELD(ProductModelNew, product, {})                       \
    FIELD(double, quantity, 0.0)                              \
    FIELD(double, cost, 0.0)                                  \
    FIELD(bool, costEachOne, false)                           \
    FIELD(double, contentPrice, 0.0)                          \
    FIELD(double, totalPrice, 0.0)                            \
    FIELD(QList<ContentProductModelNew>, contentProducts, {}) \
    /* Empty when missing. */                                 \
    FIELD(QList<CostGetDto>, costGetDtoList, {})              \
    /* None when missing; not written. */                     \
    FIELD(std::optional<QString>, mainMeasurementName, {})

// A recipe in the compact form.
struct ContentModelNew {
    KAVSAR_CONTENT_MODEL_NEW_FIELDS(KAVSAR_RECORD_MEMBER)

    static ContentModelNew fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ContentModelNew&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ContentModelNew, (), KAVSAR_CONTENT_MODEL_NEW_FIELDS)

#define KAVSAR_SINGLE_CONTENT_MODEL_NEW_FIELDS(FIELD) FIELD(ContentModelNew, content, {})

// The compact recipe as the manufacturing repository hands it on; built around the answer's
// "object", never read itself.
struct SingleContentModelNew {
    KAVSAR_SINGLE_CONTENT_MODEL_NEW_FIELDS(KAVSAR_RECORD_MEMBER)

    boost::json::object toJson() const;
    bool operator==(const SingleContentModelNew&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(SingleContentModelNew, (), KAVSAR_SINGLE_CONTENT_MODEL_NEW_FIELDS)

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
