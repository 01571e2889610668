#include "core/records/products/product_model.h"

#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"

#include <type_traits>

namespace kavsar {

using toolkit::json::Reader;

namespace {

// The list's numbers arrive as numbers or as text, with a decimal point or a decimal comma;
// whatever does not read as a number counts as 0, so one odd value never loses the page.
double lenientDecimal(const Reader& r, std::string_view key) {
    const boost::json::value* value = r.find(key);
    if (!value)
        return 0.0;
    if (value->is_number())
        return toolkit::json::readDecimal(*value, key);
    QString text = anyValueAsText(*value, key);
    text.replace(u',', u'.');
    return parseDecimalText(text).value_or(0.0);
}

// A date as a number (its whole part) or a text of digits; anything else counts as 0.
qint64 lenientInteger(const Reader& r, std::string_view key) {
    const boost::json::value* value = r.find(key);
    if (!value)
        return 0;
    if (value->is_number()) {
        try {
            return toolkit::json::readInteger(*value, key);
        } catch (const toolkit::json::JsonTypeError&) {
            return 0;  // beyond the 64-bit range
        }
    }
    return parseIntegerText(anyValueAsText(*value, key)).value_or(0);
}

}  // namespace

ProductModel ProductModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductModel");
    ProductModel m;
    forFields(m, [&]<typename Field>(std::string_view key, Field& field) {
        if constexpr (std::is_same_v<Field, double>)
            field = lenientDecimal(r, key);
        else if constexpr (std::is_same_v<Field, qint64>)
            field = lenientInteger(r, key);
        else
            toolkit::json::readField(r, key, field);
    });
    return m;
}

boost::json::object ProductModel::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

}  // namespace kavsar
