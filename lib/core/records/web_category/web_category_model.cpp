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

// A category and a sub-category alike: the two texts must be there; the plain read after them
// takes them again as they are.
template <typename Category>
Category readWebCategory(const boost::json::value& value, std::string_view what) {
    const Reader r(value, what);
    Category m;
    m.id = requiredWebCategoryText(r, "id");
    m.name = requiredWebCategoryText(r, "name");
    readFields(r, m);
    return m;
}

}  // namespace

WebSubCategoryModel WebSubCategoryModel::fromJson(const boost::json::value& value) {
    return readWebCategory<WebSubCategoryModel>(value, "WebSubCategoryModel");
}

boost::json::object WebSubCategoryModel::toJson() const {
    return writeDescribed(*this);
}

WebCategoryModel WebCategoryModel::fromJson(const boost::json::value& value) {
    return readWebCategory<WebCategoryModel>(value, "WebCategoryModel");
}

boost::json::object WebCategoryModel::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
