#include "core/repositories/purchase_outlay_category.h"

#include "toolkit/json/json.h"

namespace kavsar {

namespace {

QString requiredText(const toolkit::json::Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        throw toolkit::json::JsonTypeError(std::string(key), "string",
                                           reader.object().contains(key) ? "null" : "missing");
    return toolkit::json::readValue<QString>(*value, key);
}

}  // namespace

PurchaseOutlayCategory PurchaseOutlayCategory::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "PurchaseOutlayCategory");
    return {requiredText(reader, "id"), requiredText(reader, "name")};
}

}  // namespace kavsar
