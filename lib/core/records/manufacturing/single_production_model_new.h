#pragma once

// One production run in its compact form.

#include "core/records/json/record_fields.h"
#include "core/records/manufacturing/single_content_model_new.h"

#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_PRODUCTION_MODEL_NEW_FIELDS(FIELD)               \
    FIELD(QString, id, {})                                      \
    FIELD(BranchModelNew, branch, {})                           \
    FIELD(QString, productId, {})                               \
    FIELD(QString, productName, {})                             \
    FIELD(QString, productBarcode, {})                          \
    FIELD(std::optional<QString>, productTypePriceId, {})       \
    /* Epoch milliseconds; only a JSON integer is accepted. */  \
    FIELD(qint64, date, 0)                                      \
    FIELD(double, totalQuantity, 0.0)                           \
    FIELD(double, quantity, 0.0)                                \
    /* A decimal in this form, a whole number in the others. */ \
    FIELD(double, invalid, 0.0)                                 \
    FIELD(double, totalPrice, 0.0)                              \
    FIELD(double, contentPrice, 0.0)                            \
    FIELD(double, cost, 0.0)                                    \
    /* None when missing. */                                    \
    FIELD(std::optional<double>, taskPrice, {})                 \
    FIELD(bool, costEachOne, false)                             \
    FIELD(bool, done, false)                                    \
    FIELD(QString, description, {})                             \
    FIELD(QString, status, {})

// A production run in the compact form.
struct ProductionModelNew {
    KAVSAR_PRODUCTION_MODEL_NEW_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductionModelNew fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductionModelNew&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductionModelNew, (), KAVSAR_PRODUCTION_MODEL_NEW_FIELDS)

// The answer of GET "production/{id}".
struct SingleProductionModelNew {
    ProductionModelNew production;
    QList<CostGetDto> costGetDtoList;
    QList<ContentProductModelNew> contentProductList;

    static SingleProductionModelNew fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const SingleProductionModelNew&) const = default;
};
BOOST_DESCRIBE_STRUCT(SingleProductionModelNew, (), (production, costGetDtoList, contentProductList))

}  // namespace kavsar
