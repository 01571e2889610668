#include "features/stock_counts/reviziya_model.h"

#include "features/stock/stock_requests.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

namespace kavsar::stock_counts {

namespace {

using toolkit::json::JsonTypeError;
using toolkit::json::kindName;

const boost::json::object* objectAt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value ? value->if_object() : nullptr;
}

// An id of empty text names nothing: a line holding one would be saved under no product.
std::optional<QString> idOf(const boost::json::value* value) {
    const QString id = stock::shownValue(value);
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

double decimalOf(const boost::json::value* value) {
    if (!value || !value->is_number())
        return 0;
    return value->to_number<double>();
}

QString requiredText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || !value->is_string())
        throw JsonTypeError(std::string(key), "string", value ? kindName(*value) : "missing");
    return toolkit::json::toQString(value->as_string());
}

}  // namespace

ReviziyaModel ReviziyaModel::fromJson(const boost::json::value& json) {
    if (!json.is_object())
        throw JsonTypeError("", "object", kindName(json));
    const boost::json::object& object = json.as_object();
    ReviziyaModel model;
    model.id = requiredText(object, "id");
    model.userName = requiredText(object, "userName");
    const boost::json::value* date = object.if_contains("date");
    if (!date || !date->is_int64())
        throw JsonTypeError("date", "integer", date ? kindName(*date) : "missing");
    model.date = date->as_int64();
    if (const boost::json::value* comment = object.if_contains("comment"); comment && comment->is_string())
        model.comment = toolkit::json::toQString(comment->as_string());
    return model;
}

UnrevisedSummaryModel UnrevisedSummaryModel::fromJson(const boost::json::value& json) {
    if (!json.is_object())
        throw JsonTypeError("object", "object", kindName(json));
    const boost::json::object& object = json.as_object();
    const toolkit::json::Reader reader(object);
    UnrevisedSummaryModel model;
    model.totalHarm = reader.decimal("totalHarm");
    model.totalBenefit = reader.decimal("totalBenefit");
    model.difference = reader.decimal("difference");
    const boost::json::object* products = objectAt(object, "unrevisedProducts");
    if (!products)
        return model;
    if (const boost::json::value* content = products->if_contains("content"); content && !content->is_null()) {
        if (!content->is_array())
            throw JsonTypeError("content", "array", kindName(*content));
        for (const boost::json::value& entry : content->as_array())
            model.content.push_back(entry.is_object() ? entry.as_object() : boost::json::object());
    }
    if (const boost::json::value* pages = products->if_contains("totalPages"); pages && !pages->is_null()) {
        if (!pages->is_int64())
            throw JsonTypeError("totalPages", "integer", kindName(*pages));
        model.totalPages = int(pages->as_int64());
    }
    return model;
}

CountLine CountLine::fromSearchEntry(const boost::json::object& entry, const QString& searched) {
    CountLine line;
    const boost::json::value* productId = entry.if_contains("productId");
    line.productId = idOf(productId && !productId->is_null() ? productId : entry.if_contains("id"));
    line.productTypePriceId = idOf(entry.if_contains("productTypePriceId"));
    line.name = stock::shownValue(entry.if_contains("name"));
    line.measurementName = stock::shownValue(entry.if_contains("measurementName"));
    line.amount = decimalOf(entry.if_contains("amount"));
    line.type = idOf(entry.if_contains("type"));
    const QString barcode = stock::shownValue(entry.if_contains("barcode"));
    line.barcode = barcode.isEmpty() ? searched : barcode;
    return line;
}

CountLine CountLine::fromUncounted(const boost::json::object& entry) {
    CountLine line;
    const boost::json::object* product = objectAt(entry, "product");
    const boost::json::object* variant = objectAt(entry, "productTypePrice");
    line.productId = product ? idOf(product->if_contains("id")) : std::nullopt;
    line.productTypePriceId = variant ? idOf(variant->if_contains("id")) : std::nullopt;
    line.name = uncountedName(entry);
    line.measurementName = uncountedUnit(entry);
    line.amount = uncountedStock(entry);
    line.type = product ? idOf(product->if_contains("type")) : std::nullopt;
    const QString ownCode = product ? stock::shownValue(product->if_contains("barcode")) : QString();
    line.barcode = !ownCode.isEmpty() ? ownCode
                   : variant          ? stock::shownValue(variant->if_contains("barcode"))
                                      : QString();
    return line;
}

std::optional<double> CountLine::quantity() const {
    return stock::readTypedQuantity(quantityText);
}

TOOLKIT_JSON_DESCRIBED_RECORD(CountLine, "count line")

QString uncountedName(const boost::json::object& entry) {
    for (const char* key : {"product", "productTypePrice"}) {
        if (const boost::json::object* holder = objectAt(entry, key)) {
            const boost::json::value* name = holder->if_contains("name");
            if (name && !name->is_null())
                return stock::shownValue(name);
        }
    }
    return QStringLiteral("Noma'lum");
}

QString uncountedUnit(const boost::json::object& entry) {
    const boost::json::object* product = objectAt(entry, "product");
    if (!product) {
        const boost::json::object* variant = objectAt(entry, "productTypePrice");
        product = variant ? objectAt(*variant, "product") : nullptr;
    }
    const boost::json::object* measurement = product ? objectAt(*product, "measurement") : nullptr;
    return measurement ? stock::shownValue(measurement->if_contains("name")) : QString();
}

double uncountedStock(const boost::json::object& entry) {
    return decimalOf(entry.if_contains("amount"));
}

}  // namespace kavsar::stock_counts
