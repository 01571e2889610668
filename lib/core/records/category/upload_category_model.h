#pragma once

// The body of the category create and edit requests.

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_CATEGORY_UPLOAD_MODEL_FIELDS(FIELD)                                       \
    /* Filled by the category editor just before sending. */                             \
    FIELD(QString, businessId, {}, Given)                                                \
    FIELD(QString, description, {}, Given)                                               \
    /* The category being edited; none (sent as null) for a new one. A copy keeps it. */ \
    FIELD(std::optional<QString>, id, {}, Kept)                                          \
    FIELD(QString, name, {}, Given)                                                      \
    /* The parent's identifier; empty for a top-level category. */                       \
    FIELD(QString, parentCategory, {}, Given)                                            \
    FIELD(QString, parentCategoryName, {}, Given)

// The body of POST "category", POST "category/addChildCategory" and PUT "category/{id}".
struct CategoryUploadModel {
    KAVSAR_CATEGORY_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        KAVSAR_CATEGORY_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    CategoryUploadModel copyWith(const Changes& changes) const;
    bool operator==(const CategoryUploadModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(CategoryUploadModel, (), KAVSAR_CATEGORY_UPLOAD_MODEL_FIELDS)

}  // namespace kavsar
