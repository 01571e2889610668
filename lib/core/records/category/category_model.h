#pragma once

// A product category.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

namespace kavsar {

struct CategoryModel {
    QString id;
    QString name;
    QString description;
    QString parentCategoryName;

    static CategoryModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CategoryModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(CategoryModel, (), (id, name, description, parentCategoryName))

}  // namespace kavsar
