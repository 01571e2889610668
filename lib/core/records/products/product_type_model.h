#pragma once

// Variant types with their values, and the record that creates or changes one.

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

#define KAVSAR_PRODUCT_TYPE_FIELDS(FIELD) \
    FIELD(QString, id, {})                \
    FIELD(QString, name, {})

// One value of a variant type.
struct ProductType {
    KAVSAR_PRODUCT_TYPE_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductType fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductType&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductType, (), KAVSAR_PRODUCT_TYPE_FIELDS)

#define KAVSAR_PRODUCT_TYPE_MODEL_FIELDS(FIELD) \
    FIELD(QString, productTypeId, {})           \
    FIELD(QString, name, {})                    \
    FIELD(QString, businessId, {})              \
    FIELD(QList<ProductType>, values, {})

// A variant type with its values.
struct ProductTypeModel {
    KAVSAR_PRODUCT_TYPE_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductTypeModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductTypeModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductTypeModel, (), KAVSAR_PRODUCT_TYPE_MODEL_FIELDS)

#define KAVSAR_PRODUCT_TYPE_UPLOAD_FIELDS(FIELD) \
    FIELD(QString, businessId, {}, Given)        \
    FIELD(QString, name, {}, Given)              \
    /* The names of the values. */               \
    FIELD(QStringList, values, {}, Given)

// The body of POST "productType" and PUT "productType/{id}".
struct ProductTypeUpload {
    KAVSAR_PRODUCT_TYPE_UPLOAD_FIELDS(KAVSAR_RECORD_MEMBER)

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        KAVSAR_PRODUCT_TYPE_UPLOAD_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    ProductTypeUpload copyWith(const Changes& changes) const;
    bool operator==(const ProductTypeUpload&) const = default;
};
KAVSAR_DESCRIBE_RECORD(ProductTypeUpload, (), KAVSAR_PRODUCT_TYPE_UPLOAD_FIELDS)

}  // namespace kavsar
