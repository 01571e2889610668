#include "core/records/user/user_model.h"

#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::Reader;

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
    readFieldsInTextFormWith<qint64>(r, c, [&r](std::string_view key, qint64) { return lenientTimestamp(r, key); });
    return c;
}

boost::json::object Category::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

TOOLKIT_JSON_DESCRIBED_RECORD(Business, "business")
TOOLKIT_JSON_DESCRIBED_RECORD(Role, "role")
TOOLKIT_JSON_DESCRIBED_RECORD(UserModel, "user")

}  // namespace kavsar
