#include "core/records/purchase/purchase_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::Reader;
using toolkit::json::writeDescribed;

SellerModel SellerModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "seller");
    return {r.text("id"), r.text("username")};
}

boost::json::object SellerModel::toJson() const {
    return writeDescribed(*this);
}

TOOLKIT_JSON_DESCRIBED_RECORD(PurchaseModel, "purchase")
TOOLKIT_JSON_DESCRIBED_RECORD(PurchaseModelPageable, "purchase page")

}  // namespace kavsar
