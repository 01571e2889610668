#include "core/records/web_category/web_category_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::Reader;
using toolkit::json::readFields;
using toolkit::json::writeDescribed;

namespace {

QString requiredWebCategoryText(const Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        throw toolkit::json::JsonTypeError(std::string(key), "string", "null");
    return toolkit::json::readValue<QString>(*value, key);
}

}  // namespace

WebSubCategoryModel WebSubCategoryModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "WebSubCategoryModel");
    WebSubCategoryModel m;
    // The two texts must be there; the plain read after them takes them again as they are.
    m.id = requiredWebCategoryText(r, "id");
    m.name = requiredWebCategoryText(r, "name");
    readFields(r, m);
    return m;
}

boost::json::object WebSubCategoryModel::toJson() const {
    return writeDescribed(*this);
}

WebCategoryModel WebCategoryModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "WebCategoryModel");
    WebCategoryModel m;
    // The two texts must be there; the plain read after them takes them again as they are.
    m.id = requiredWebCategoryText(r, "id");
    m.name = requiredWebCategoryText(r, "name");
    readFields(r, m);
    return m;
}

boost::json::object WebCategoryModel::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
