#pragma once

// A production run in the list form, and one page of them.

#include "core/records/branch/branch_model.h"
#include "core/records/json/record_fields.h"
#include "core/records/products/product_info.h"

#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_PRODUCTION_MODEL_FIELDS(FIELD)               \
    FIELD(QString, id, {})                                  \
    /* Epoch milliseconds, as is the date. */               \
    FIELD(qint64, createdAt, 0)                             \
    /* The empty branch when the server sends none. */      \
    FIELD(BranchModel, branch, {})                          \
    FIELD(std::optional<ProductInfo>, product, {})          \
    FIELD(std::optional<ProductInfo>, productTypePrice, {}) \
    FIELD(qint64, date, 0)                                  \
    FIELD(double, totalQuantity, 0.0)                       \
    FIELD(double, taskPrice, 0.0)                           \
    FIELD(double, quantity, 0.0)                            \
    FIELD(qint64, invalid, 0)                               \
    FIELD(double, totalPrice, 0.0)                          \
    FIELD(double, contentPrice, 0.0)                        \
    FIELD(double, cost, 0.0)                                \
    FIELD(bool, costEachOne, false)                         \
    FIELD(bool, done, false)                                \
    FIELD(QString, description, {})                         \
    FIELD(QString, status, {})

// A production run in the list form.
struct ProductionModel {
    KAVSAR_PRODUCTION_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductionModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductionModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductionModel, (), KAVSAR_PRODUCTION_MODEL_FIELDS)

#define KAVSAR_PRODUCTION_MODEL_PAGEABLE_FIELDS(FIELD)  \
    FIELD(qint64, totalItems, 0)                        \
    FIELD(QList<ProductionModel>, getAllProduction, {}) \
    FIELD(qint64, totalPages, 0)                        \
    FIELD(qint64, currentPage, 0)

// One page of GET "production/by-branch/{branchId}".
struct ProductionModelPageable {
    KAVSAR_PRODUCTION_MODEL_PAGEABLE_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductionModelPageable fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductionModelPageable&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductionModelPageable, (), KAVSAR_PRODUCTION_MODEL_PAGEABLE_FIELDS)

}  // namespace kavsar
