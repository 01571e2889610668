#include "core/records/products/product_model.h"

#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;
using toolkit::json::readFields;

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
    readFields(r, m);
    m.buyPrice = lenientDecimal(r, "buyPrice");
    m.salePrice = lenientDecimal(r, "salePrice");
    m.amount = lenientDecimal(r, "amount");
    m.minQuantity = lenientDecimal(r, "minQuantity");
    m.grossPriceControl = lenientDecimal(r, "grossPriceControl");
    m.expiredDate = lenientInteger(r, "expiredDate");
    m.buyPriceDollar = lenientDecimal(r, "buyPriceDollar");
    m.salePriceDollar = lenientDecimal(r, "salePriceDollar");
    m.grossPrice = lenientDecimal(r, "grossPrice");
    m.grossPriceDollar = lenientDecimal(r, "grossPriceDollar");
    m.kpi = lenientDecimal(r, "kpi");
    return m;
}

boost::json::object ProductModel::toJson() const {
    boost::json::object o;
    o.reserve(23);
    put(o, "productId", productId);
    put(o, "productName", productName);
    put(o, "branch", branch);
    put(o, "buyPrice", buyPrice);
    put(o, "salePrice", salePrice);
    put(o, "measurementId", measurementId);
    put(o, "barcode", barcode);
    put(o, "photoId", photoId);
    put(o, "amount", amount);
    put(o, "brandName", brandName);
    put(o, "minQuantity", minQuantity);
    put(o, "grossPriceControl", grossPriceControl);
    put(o, "expiredDate", expiredDate);
    put(o, "category", category);
    put(o, "buyPriceDollar", buyPriceDollar);
    put(o, "buyDollar", buyDollar);
    put(o, "salePriceDollar", salePriceDollar);
    put(o, "saleDollar", saleDollar);
    put(o, "grossPrice", grossPrice);
    put(o, "grossPriceDollar", grossPriceDollar);
    put(o, "grossPricePermission", grossPricePermission);
    put(o, "kpi", kpi);
    put(o, "isGlobal", isGlobal);
    return o;
}

}  // namespace kavsar
