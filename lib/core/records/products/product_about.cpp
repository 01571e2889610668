#include "core/records/products/product_about.h"

#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"
#include "core/records/json/nanstring_todouble.h"

namespace kavsar {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;
using toolkit::json::readFields;
using toolkit::json::writeDescribed;

namespace {

// The server sends an unknown profit as text ("NaN"), which reads as 0.
double readProfit(const Reader& r) {
    const boost::json::value* value = r.find("profit");
    return value ? NaNStringToDoubleConverter::fromJson(*value, "profit") : 0.0;
}

// Each date is a whole number of epoch milliseconds (a decimal is refused, as is a value
// beyond the range of dates), kept in the server's order.
QList<QDateTime> readRevisionDates(const Reader& r) {
    const boost::json::value* value = r.find("revisionDates");
    if (!value)
        return {};
    const boost::json::array* array = value->if_array();
    if (!array)
        throw JsonTypeError("revisionDates", "array", toolkit::json::kindName(*value));
    QList<QDateTime> dates;
    dates.reserve(static_cast<qsizetype>(array->size()));
    for (std::size_t i = 0; i < array->size(); ++i) {
        const boost::json::value& element = (*array)[i];
        const std::string key = toolkit::json::elementKey("revisionDates", static_cast<qsizetype>(i));
        if (!element.is_int64() && !element.is_uint64())
            throw JsonTypeError(key, "whole number", toolkit::json::kindName(element));
        dates.push_back(localDateTimeFromMsecs(toolkit::json::readInteger(element, key), key));
    }
    return dates;
}

}  // namespace

ProductPageDto ProductPageDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductPageDto");
    ProductPageDto m;
    // The profit is written as any decimal but read more loosely.
    readFieldsExcept(r, m, {"profit"});
    m.profit = readProfit(r);
    return m;
}

boost::json::object ProductPageDto::toJson() const {
    return writeDescribed(*this);
}

TOOLKIT_JSON_DESCRIBED_RECORD(TypeList, "TypeList")

ProductAbout ProductAbout::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductAbout");
    ProductAbout m;
    readFields(r, m);
    m.revisionDates = readRevisionDates(r);
    return m;
}

boost::json::object ProductAbout::toJson() const {
    boost::json::object o = writeDescribed(*this);
    boost::json::array dates;
    dates.reserve(static_cast<std::size_t>(revisionDates.size()));
    for (const QDateTime& date : revisionDates)
        dates.emplace_back(static_cast<std::int64_t>(date.toMSecsSinceEpoch()));
    o.emplace("revisionDates", std::move(dates));
    return o;
}

}  // namespace kavsar
