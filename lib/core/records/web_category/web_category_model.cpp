#include "core/records/web_category/web_category_model.h"

namespace kavsar {

namespace {

using toolkit::json::put;
using toolkit::json::Reader;

QString requiredWebCategoryText(const Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        throw toolkit::json::JsonTypeError(std::string(key), "string", "null");
    return toolkit::json::readValue<QString>(*value, key);
}

void putOptionalWebCategoryText(boost::json::object& object, std::string_view key,
                                const std::optional<QString>& value) {
    if (value)
        put(object, key, *value);
    else
        object.insert_or_assign(key, nullptr);
}

}  // namespace

WebSubCategoryModel WebSubCategoryModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "WebSubCategoryModel");
    WebSubCategoryModel m;
    m.id = requiredWebCategoryText(r, "id");
    m.name = requiredWebCategoryText(r, "name");
    m.bannerImage = r.optional<QString>("bannerImage");
    m.thumbnailImage = r.optional<QString>("thumbnailImage");
    m.description = r.optional<QString>("description");
    return m;
}

boost::json::object WebSubCategoryModel::toJson() const {
    boost::json::object o;
    o.reserve(5);
    put(o, "id", id);
    put(o, "name", name);
    putOptionalWebCategoryText(o, "bannerImage", bannerImage);
    putOptionalWebCategoryText(o, "thumbnailImage", thumbnailImage);
    putOptionalWebCategoryText(o, "description", description);
    return o;
}

WebCategoryModel WebCategoryModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "WebCategoryModel");
    WebCategoryModel m;
    m.id = requiredWebCategoryText(r, "id");
    m.name = requiredWebCategoryText(r, "name");
    m.bannerImage = r.optional<QString>("bannerImage");
    m.thumbnailImage = r.optional<QString>("thumbnailImage");
    m.description = r.optional<QString>("description");
    m.featured = r.boolean("featured");
    m.subCategories = r.list<WebSubCategoryModel>("subCategories");
    return m;
}

boost::json::object WebCategoryModel::toJson() const {
    boost::json::object o;
    o.reserve(7);
    put(o, "id", id);
    put(o, "name", name);
    putOptionalWebCategoryText(o, "bannerImage", bannerImage);
    putOptionalWebCategoryText(o, "thumbnailImage", thumbnailImage);
    putOptionalWebCategoryText(o, "description", description);
    put(o, "featured", featured);
    put(o, "subCategories", subCategories);
    return o;
}

}  // namespace kavsar
