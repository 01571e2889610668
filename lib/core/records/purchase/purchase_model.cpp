#include "core/records/purchase/purchase_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::Reader;
using toolkit::json::writeDescribed;

SellerModel SellerModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "seller");
    return {r.text("id"), r.text("username")};
}

boost::json::object SellerModel::toJson() const {
    return writeDescribed(*this);
}

PurchaseModel PurchaseModel::fromJson(const boost::json::value& value) {
    return readDescribed<PurchaseModel>(value, "purchase");
}

boost::json::object PurchaseModel::toJson() const {
    return writeDescribed(*this);
}

PurchaseModelPageable PurchaseModelPageable::fromJson(const boost::json::value& value) {
    return readDescribed<PurchaseModelPageable>(value, "purchase page");
}

boost::json::object PurchaseModelPageable::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
