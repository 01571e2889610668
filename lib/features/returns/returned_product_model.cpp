#include "features/returns/returned_product_model.h"

#include "toolkit/json/json.h"

namespace kavsar::returns {

namespace {

using toolkit::json::JsonTypeError;
using toolkit::json::kindName;

using toolkit::json::presentValue;

std::optional<QString> strictText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw JsonTypeError(std::string(key), "string", kindName(*value));
    return toolkit::json::toQString(value->as_string());
}

double strictNumber(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value)
        return 0;
    if (!value->is_number())
        throw JsonTypeError(std::string(key), "number", kindName(*value));
    return value->to_number<double>();
}

}  // namespace

ReturnedProductModel ReturnedProductModel::fromJson(const boost::json::value& json) {
    if (!json.is_object())
        throw JsonTypeError("", "object", kindName(json));
    const boost::json::object& object = json.as_object();
    ReturnedProductModel model;
    model.id = strictText(object, "id").value_or(QString());
    model.productName = strictText(object, "productName").value_or(QStringLiteral("Noma'lum"));
    model.returnedQuantity = strictNumber(object, "returnedQuantity");
    model.returnTotalSum = strictNumber(object, "returnTotalSum");
    model.reason = strictText(object, "reason");
    if (const boost::json::value* date = presentValue(object, "date")) {
        if (!date->is_int64() && !date->is_uint64())
            throw JsonTypeError("date", "integer", kindName(*date));
        model.date = date->to_number<qint64>();
    }
    model.branchName = strictText(object, "branchName").value_or(QString());
    model.cashierName = strictText(object, "cashierName").value_or(QString());
    return model;
}

}  // namespace kavsar::returns
