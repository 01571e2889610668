#pragma once

// Variant types with their values, and the record that creates or changes one.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

// One value of a variant type.
struct ProductType {
    QString id;
    QString name;

    static ProductType fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductType&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductType, (), (id, name))

// A variant type with its values.
struct ProductTypeModel {
    QString productTypeId;
    QString name;
    QString businessId;
    QList<ProductType> values;

    static ProductTypeModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductTypeModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductTypeModel, (), (productTypeId, name, businessId, values))

// The body of POST "productType" and PUT "productType/{id}".
struct ProductTypeUpload {
    QString businessId;
    QString name;
    // The names of the values.
    QStringList values;

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        std::optional<QString> businessId = std::nullopt;
        std::optional<QString> name = std::nullopt;
        std::optional<QStringList> values = std::nullopt;
    };

    boost::json::object toJson() const;
    ProductTypeUpload copyWith(const Changes& changes) const;
    bool operator==(const ProductTypeUpload&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductTypeUpload, (), (businessId, name, values))
BOOST_DESCRIBE_STRUCT(ProductTypeUpload::Changes, (), (businessId, name, values))

}  // namespace kavsar
