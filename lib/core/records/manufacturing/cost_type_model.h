#pragma once

// Cost types that recipes and production runs book their extra costs against.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// A cost type, read and sent alike (POST "cost-type", PUT "cost-type/{id}").
struct GetLessProduct {
    // None for a new cost type; a copy keeps it.
    std::optional<QString> id;
    QString name;
    QString branchId;

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        std::optional<QString> name = std::nullopt;
        std::optional<QString> branchId = std::nullopt;
    };

    static GetLessProduct fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    GetLessProduct copyWith(const Changes& changes) const;
    bool operator==(const GetLessProduct&) const = default;
};
BOOST_DESCRIBE_STRUCT(GetLessProduct, (), (id, name, branchId))
BOOST_DESCRIBE_STRUCT(GetLessProduct::Changes, (), (name, branchId))

// One page of GET "cost-type/get-by-branch-pageable/{branchId}".
struct CostTypeModel {
    qint64 totalItem = 0;
    QList<GetLessProduct> getLessProduct;
    qint64 totalPage = 0;
    qint64 currentPage = 0;

    static CostTypeModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CostTypeModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(CostTypeModel, (), (totalItem, getLessProduct, totalPage, currentPage))

}  // namespace kavsar
