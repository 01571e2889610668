#include "core/records/products/product_amount.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::writeDescribed;

ProductAmountList ProductAmountList::fromJson(const boost::json::value& value) {
    return readDescribed<ProductAmountList>(value, "ProductAmountList");
}

boost::json::object ProductAmountList::toJson() const {
    return writeDescribed(*this);
}

ProductAmountModel ProductAmountModel::fromJson(const boost::json::value& value) {
    return readDescribed<ProductAmountModel>(value, "ProductAmountModel");
}

boost::json::object ProductAmountModel::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
