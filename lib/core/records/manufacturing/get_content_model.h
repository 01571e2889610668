#pragma once

// A recipe without its lines (the list form), and one page of them.

#include "core/records/branch/branch_model.h"
#include "core/records/json/record_fields.h"
#include "core/records/products/product_info.h"

#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_CONTENT_MODEL_FIELDS(FIELD)                  \
    FIELD(QString, id, {})                                  \
    /* Epoch milliseconds. */                               \
    FIELD(qint64, createdAt, 0)                             \
    /* The empty branch when the server sends none. */      \
    FIELD(BranchModel, branch, {})                          \
    FIELD(std::optional<ProductInfo>, product, {})          \
    /* The variant. */                                      \
    FIELD(std::optional<ProductInfo>, productTypePrice, {}) \
    FIELD(double, quantity, 0.0)                            \
    FIELD(double, cost, 0.0)                                \
    FIELD(bool, costEachOne, false)                         \
    FIELD(double, contentPrice, 0.0)                        \
    FIELD(double, totalPrice, 0.0)

// A recipe without its lines.
struct ContentModel {
    KAVSAR_CONTENT_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static ContentModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ContentModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ContentModel, (), KAVSAR_CONTENT_MODEL_FIELDS)

#define KAVSAR_CONTENT_MODEL_PAGEABLE_FIELDS(FIELD) \
    FIELD(QList<ContentModel>, content, {})         \
    FIELD(qint64, totalPages, 0)                    \
    FIELD(qint64, totalElements, 0)                 \
    FIELD(qint64, size, 0)                          \
    FIELD(qint64, number, 0)

// One page of GET "content/by-branch-pageable/{branchId}".
struct ContentModelPageable {
    KAVSAR_CONTENT_MODEL_PAGEABLE_FIELDS(KAVSAR_RECORD_MEMBER)

    static ContentModelPageable fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ContentModelPageable&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ContentModelPageable, (), KAVSAR_CONTENT_MODEL_PAGEABLE_FIELDS)

}  // namespace kavsar
