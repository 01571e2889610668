#include "toolkit/json/scalar_values.h"

#include <boost/json.hpp>

namespace toolkit::json {

std::optional<double> numberValue(const boost::json::value* value) noexcept {
    if (!value)
        return std::nullopt;
    if (value->is_double())
        return value->get_double();
    if (value->is_int64())
        return double(value->get_int64());
    if (value->is_uint64())
        return double(value->get_uint64());
    return std::nullopt;
}

std::optional<QString> scalarText(const boost::json::value* value, int precision) {
    if (!value)
        return std::nullopt;
    if (const boost::json::string* text = value->if_string())
        return QString::fromUtf8(text->data(), qsizetype(text->size()));
    if (value->is_int64())
        return QString::number(value->get_int64());
    if (value->is_uint64())
        return QString::number(value->get_uint64());
    if (value->is_double())
        return QString::number(value->get_double(), 'g', precision);
    return std::nullopt;
}

QString valueText(const boost::json::value* value, int precision) {
    if (!value || value->is_null())
        return QString();
    if (std::optional<QString> text = scalarText(value, precision))
        return *text;
    return QString::fromStdString(boost::json::serialize(*value));
}

}  // namespace toolkit::json
