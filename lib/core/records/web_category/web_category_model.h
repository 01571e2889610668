#pragma once

// A category of the business's online market, with its sub-categories.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

struct WebSubCategoryModel {
    QString id;
    QString name;
    // Ids of stored attachments.
    std::optional<QString> bannerImage;
    std::optional<QString> thumbnailImage;
    std::optional<QString> description;

    // "id" and "name" must be texts; the rest are texts or absent.
    static WebSubCategoryModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const WebSubCategoryModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(WebSubCategoryModel, (), (id, name, bannerImage, thumbnailImage, description))

struct WebCategoryModel {
    QString id;
    QString name;
    std::optional<QString> bannerImage;
    std::optional<QString> thumbnailImage;
    std::optional<QString> description;
    bool featured = false;
    QList<WebSubCategoryModel> subCategories;

    static WebCategoryModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const WebCategoryModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(WebCategoryModel, (),
                      (id, name, bannerImage, thumbnailImage, description, featured, subCategories))

}  // namespace kavsar
