#pragma once

// A product category.

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QString>

namespace kavsar {

#define KAVSAR_CATEGORY_MODEL_FIELDS(FIELD) \
    FIELD(QString, id, {})                  \
    FIELD(QString, name, {})                \
    FIELD(QString, description, {})         \
    FIELD(QString, parentCategoryName, {})

struct CategoryModel {
    KAVSAR_CATEGORY_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static CategoryModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CategoryModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(CategoryModel, (), KAVSAR_CATEGORY_MODEL_FIELDS)

}  // namespace kavsar
