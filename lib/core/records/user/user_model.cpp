#include "core/records/user/user_model.h"

#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::putFields;
using toolkit::json::Reader;
using toolkit::json::readFields;

namespace {

// A JSON integer unchanged; any other value's text parsed as a whole number, else 0.
qint64 lenientTimestamp(const Reader& r, std::string_view key) {
    const boost::json::value* value = r.find(key);
    if (value && value->is_int64())
        return value->get_int64();
    return integerFromText(r, key, 0);
}

}  // namespace

Category Category::fromJson(const boost::json::value& value) {
    const Reader r(value, "category");
    Category c;
    c.id = r.anyAsText("id");
    c.name = r.anyAsText("name");
    c.description = r.anyAsText("description");
    c.createdAt = lenientTimestamp(r, "createdAt");
    c.updateAt = lenientTimestamp(r, "updateAt");
    c.bannerImage = r.anyAsText("bannerImage");
    c.thumbnailImage = r.anyAsText("thumbnailImage");
    return c;
}

boost::json::object Category::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "name", name);
    put(o, "description", description);
    put(o, "createdAt", createdAt);
    put(o, "updateAt", updateAt);
    put(o, "bannerImage", bannerImage);
    put(o, "thumbnailImage", thumbnailImage);
    return o;
}

Business Business::fromJson(const boost::json::value& value) {
    const Reader r(value, "business");
    Business b;
    readFields(r, b);
    b.delete_ = r.boolean("delete");
    b.cheapSellingPrice = r.boolean("cheapSellingPrice");
    b.grossPriceControl = r.boolean("grossPriceControl");
    b.editDays = r.integer("editDays");
    b.active = r.boolean("active");
    b.category = r.optional<Category>("category");
    return b;
}

boost::json::object Business::toJson() const {
    boost::json::object o;
    putFields(o, *this);
    put(o, "delete", delete_);
    put(o, "cheapSellingPrice", cheapSellingPrice);
    put(o, "grossPriceControl", grossPriceControl);
    put(o, "editDays", editDays);
    put(o, "active", active);
    put(o, "category", category);
    return o;
}

TOOLKIT_JSON_DESCRIBED_RECORD(Role, "role")
TOOLKIT_JSON_DESCRIBED_RECORD(UserModel, "user")

}  // namespace kavsar
