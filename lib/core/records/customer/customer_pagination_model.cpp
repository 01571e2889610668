#include "core/records/customer/customer_pagination_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::writeDescribed;

CustomerPaginationModel CustomerPaginationModel::fromJson(const boost::json::value& value) {
    return readDescribed<CustomerPaginationModel>(value, "customer page");
}

boost::json::object CustomerPaginationModel::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
