#include "core/records/purchase/purchase_view_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;
using toolkit::json::writeDescribed;

TOOLKIT_JSON_DESCRIBED_RECORD(PurchaseProductGetDtoList, "purchase line")

PurchaseViewModel PurchaseViewModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "purchase view");
    for (const std::string_view key : {std::string_view("purchase"), std::string_view("purchaseProductGetDtoList")}) {
        if (!r.has(key))
            throw JsonTypeError(std::string(key), "required value", r.object().contains(key) ? "null" : "nothing");
    }
    PurchaseViewModel m;
    m.purchase = r.record<PurchaseModel>("purchase");
    m.purchaseProductGetDtoList = r.list<PurchaseProductGetDtoList>("purchaseProductGetDtoList");
    return m;
}

boost::json::object PurchaseViewModel::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
