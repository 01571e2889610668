#include "features/returns/returned_product_model.h"

#include "toolkit/json/json.h"

namespace kavsar::returns {

namespace {

using toolkit::json::JsonTypeError;
using toolkit::json::kindName;

}  // namespace

ReturnedProductModel ReturnedProductModel::fromJson(const boost::json::value& json) {
    if (!json.is_object())
        throw JsonTypeError("", "object", kindName(json));
    const toolkit::json::Reader reader(json.as_object());
    ReturnedProductModel model;
    model.id = reader.text("id");
    model.productName = reader.text("productName", QStringLiteral("Noma'lum"));
    model.returnedQuantity = reader.decimal("returnedQuantity");
    model.returnTotalSum = reader.decimal("returnTotalSum");
    model.reason = reader.optional<QString>("reason");
    if (const boost::json::value* date = reader.find("date")) {
        if (!date->is_int64() && !date->is_uint64())
            throw JsonTypeError("date", "integer", kindName(*date));
        model.date = date->to_number<qint64>();
    }
    model.branchName = reader.text("branchName");
    model.cashierName = reader.text("cashierName");
    return model;
}

}  // namespace kavsar::returns
