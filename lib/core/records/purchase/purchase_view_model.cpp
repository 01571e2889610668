#include "core/records/purchase/purchase_view_model.h"

#include "toolkit/json/described.h"
#include "toolkit/json/required_value.h"

namespace kavsar {

using toolkit::json::Reader;
using toolkit::json::writeDescribed;

TOOLKIT_JSON_DESCRIBED_RECORD(PurchaseProductGetDtoList, "purchase line")

PurchaseViewModel PurchaseViewModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "purchase view");
    // Both must stand before either is read: a missing list is named even when the purchase is bad.
    for (const std::string_view key : {std::string_view("purchase"), std::string_view("purchaseProductGetDtoList")})
        toolkit::json::requiredValue(r, key);
    PurchaseViewModel m;
    m.purchase = r.record<PurchaseModel>("purchase");
    m.purchaseProductGetDtoList = r.list<PurchaseProductGetDtoList>("purchaseProductGetDtoList");
    return m;
}

boost::json::object PurchaseViewModel::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
