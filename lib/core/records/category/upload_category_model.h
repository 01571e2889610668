#pragma once

// The body of the category create and edit requests.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

#include <optional>

namespace kavsar {

// The body of POST "category", POST "category/addChildCategory" and PUT "category/{id}".
struct CategoryUploadModel {
    // Filled by the category editor just before sending.
    QString businessId;
    QString description;
    // The category being edited; none (sent as null) for a new one. A copy keeps it.
    std::optional<QString> id;
    QString name;
    // The parent's identifier; empty for a top-level category.
    QString parentCategory;
    QString parentCategoryName;

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        std::optional<QString> businessId = std::nullopt;
        std::optional<QString> description = std::nullopt;
        std::optional<QString> name = std::nullopt;
        std::optional<QString> parentCategory = std::nullopt;
        std::optional<QString> parentCategoryName = std::nullopt;
    };

    boost::json::object toJson() const;
    CategoryUploadModel copyWith(const Changes& changes) const;
    bool operator==(const CategoryUploadModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(CategoryUploadModel, (), (businessId, description, id, name, parentCategory, parentCategoryName))
BOOST_DESCRIBE_STRUCT(CategoryUploadModel::Changes, (),
                      (businessId, description, name, parentCategory, parentCategoryName))

}  // namespace kavsar
