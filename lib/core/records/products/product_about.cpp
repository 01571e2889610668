#include "core/records/products/product_about.h"

#include "core/records/json/json_converters.h"
#include "core/records/json/nanstring_todouble.h"

namespace kavsar {

using toolkit::json::JsonTypeError;
using toolkit::json::put;
using toolkit::json::Reader;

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
    m.average = r.decimal("average");
    m.day = r.integer("day");
    m.week = r.integer("week");
    m.month = r.integer("month");
    m.amount = r.decimal("amount");
    m.soldAmount = r.decimal("soldAmount");
    m.purchaseAmount = r.decimal("purchaseAmount");
    m.revisionAmount = r.decimal("revisionAmount");
    m.returnAmount = r.decimal("returnAmount");
    m.buyPrice = r.decimal("buyPrice");
    m.salePrice = r.decimal("salePrice");
    m.soldPrice = r.decimal("soldPrice");
    m.profit = readProfit(r);
    return m;
}

boost::json::object ProductPageDto::toJson() const {
    boost::json::object o;
    o.reserve(13);
    put(o, "average", average);
    put(o, "day", day);
    put(o, "week", week);
    put(o, "month", month);
    put(o, "amount", amount);
    put(o, "soldAmount", soldAmount);
    put(o, "purchaseAmount", purchaseAmount);
    put(o, "returnAmount", returnAmount);
    put(o, "revisionAmount", revisionAmount);
    put(o, "buyPrice", buyPrice);
    put(o, "salePrice", salePrice);
    put(o, "soldPrice", soldPrice);
    put(o, "profit", NaNStringToDoubleConverter::toJson(profit));
    return o;
}

TypeList TypeList::fromJson(const boost::json::value& value) {
    const Reader r(value, "TypeList");
    TypeList m;
    m.id = r.text("id");
    m.name = r.text("name");
    m.measurement = r.text("measurement");
    m.photo = r.text("photo");
    m.price = r.decimal("price");
    m.amount = r.decimal("amount");
    m.soldAmount = r.decimal("soldAmount");
    m.profit = r.decimal("profit");
    m.revisionAmount = r.decimal("revisionAmount");
    return m;
}

boost::json::object TypeList::toJson() const {
    boost::json::object o;
    o.reserve(9);
    put(o, "id", id);
    put(o, "name", name);
    put(o, "measurement", measurement);
    put(o, "photo", photo);
    put(o, "price", price);
    put(o, "amount", amount);
    put(o, "soldAmount", soldAmount);
    put(o, "profit", profit);
    put(o, "revisionAmount", revisionAmount);
    return o;
}

ProductAbout ProductAbout::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductAbout");
    ProductAbout m;
    m.productPageDto = r.record<ProductPageDto>("productPageDto");
    m.typeList = r.list<TypeList>("typeList");
    m.revisionDates = readRevisionDates(r);
    return m;
}

boost::json::object ProductAbout::toJson() const {
    boost::json::object o;
    o.reserve(3);
    put(o, "productPageDto", productPageDto);
    put(o, "typeList", typeList);
    boost::json::array dates;
    dates.reserve(static_cast<std::size_t>(revisionDates.size()));
    for (const QDateTime& date : revisionDates)
        dates.emplace_back(static_cast<std::int64_t>(date.toMSecsSinceEpoch()));
    o.emplace("revisionDates", std::move(dates));
    return o;
}

}  // namespace kavsar
