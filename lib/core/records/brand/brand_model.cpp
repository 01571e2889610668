#include "core/records/brand/brand_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::writeDescribed;

BrandModel BrandModel::fromJson(const boost::json::value& value) {
    return readDescribed<BrandModel>(value, "BrandModel");
}

boost::json::object BrandModel::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
