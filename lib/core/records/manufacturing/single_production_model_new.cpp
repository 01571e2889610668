#include "core/records/manufacturing/single_production_model_new.h"

#include "core/records/manufacturing/required_fields.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::Reader;
using toolkit::json::writeDescribed;

ProductionModelNew ProductionModelNew::fromJson(const boost::json::value& value) {
    return required::readDescribed<ProductionModelNew>(value, "ProductionModelNew");
}

boost::json::object ProductionModelNew::toJson() const {
    return writeDescribed(*this);
}

SingleProductionModelNew SingleProductionModelNew::fromJson(const boost::json::value& value) {
    const Reader r(value, "SingleProductionModelNew");
    SingleProductionModelNew m;
    // Only the run is required; the lists are empty when missing or null.
    m.production = required::record<ProductionModelNew>(r, "production");
    readFieldsExcept(r, m, {"production"});
    return m;
}

boost::json::object SingleProductionModelNew::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
