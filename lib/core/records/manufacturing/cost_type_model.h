#pragma once

// Cost types that recipes and production runs book their extra costs against.

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_GET_LESS_PRODUCT_FIELDS(FIELD)        \
    /* None for a new cost type; a copy keeps it. */ \
    FIELD(std::optional<QString>, id, {}, Kept)      \
    FIELD(QString, name, {}, Given)                  \
    FIELD(QString, branchId, {}, Given)

// A cost type, read and sent alike (POST "cost-type", PUT "cost-type/{id}").
struct GetLessProduct {
    KAVSAR_GET_LESS_PRODUCT_FIELDS(KAVSAR_RECORD_MEMBER)

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        KAVSAR_GET_LESS_PRODUCT_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    static GetLessProduct fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    GetLessProduct copyWith(const Changes& changes) const;
    bool operator==(const GetLessProduct&) const = default;
};
KAVSAR_DESCRIBE_RECORD(GetLessProduct, (), KAVSAR_GET_LESS_PRODUCT_FIELDS)

#define KAVSAR_COST_TYPE_MODEL_FIELDS(FIELD)         \
    FIELD(qint64, totalItem, 0)                      \
    FIELD(QList<GetLessProduct>, getLessProduct, {}) \
    FIELD(qint64, totalPage, 0)                      \
    FIELD(qint64, currentPage, 0)

// One page of GET "cost-type/get-by-branch-pageable/{branchId}".
struct CostTypeModel {
    KAVSAR_COST_TYPE_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static CostTypeModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CostTypeModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(CostTypeModel, (), KAVSAR_COST_TYPE_MODEL_FIELDS)

}  // namespace kavsar
