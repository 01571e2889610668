#pragma once

// The body of the brand create and edit requests.

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_BRAND_UPLOAD_MODEL_FIELDS(FIELD) \
    FIELD(QString, businessId, {}, Given)       \
    FIELD(QString, name, {}, Given)

// The body of POST "brand" and PUT "brand/{id}".
struct BrandUploadModel {
    KAVSAR_BRAND_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        KAVSAR_BRAND_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    BrandUploadModel copyWith(const Changes& changes) const;
    bool operator==(const BrandUploadModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(BrandUploadModel, (), KAVSAR_BRAND_UPLOAD_MODEL_FIELDS)

}  // namespace kavsar
