#include "features/returns/returned_product_model.h"

#include "core/records/json/json_converters.h"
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
    if (const std::optional<qint64> date = optionalWholeNumber(reader.find("date"), "date"))
        model.date = *date;
    model.branchName = reader.text("branchName");
    model.cashierName = reader.text("cashierName");
    return model;
}

}  // namespace kavsar::returns
