#pragma once

// The body of the brand create and edit requests.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

#include <optional>

namespace kavsar {

// The body of POST "brand" and PUT "brand/{id}".
struct BrandUploadModel {
    QString businessId;
    QString name;

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        std::optional<QString> businessId = std::nullopt;
        std::optional<QString> name = std::nullopt;
    };

    boost::json::object toJson() const;
    BrandUploadModel copyWith(const Changes& changes) const;
    bool operator==(const BrandUploadModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(BrandUploadModel, (), (businessId, name))
BOOST_DESCRIBE_STRUCT(BrandUploadModel::Changes, (), (businessId, name))

}  // namespace kavsar
