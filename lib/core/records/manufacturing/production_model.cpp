#include "core/records/manufacturing/production_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::writeDescribed;

ProductionModel ProductionModel::fromJson(const boost::json::value& value) {
    return readDescribed<ProductionModel>(value, "ProductionModel");
}

boost::json::object ProductionModel::toJson() const {
    return writeDescribed(*this);
}

ProductionModelPageable ProductionModelPageable::fromJson(const boost::json::value& value) {
    return readDescribed<ProductionModelPageable>(value, "ProductionModelPageable");
}

boost::json::object ProductionModelPageable::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
