#include "core/records/manufacturing/single_production_model_new.h"

#include "core/records/manufacturing/required_fields.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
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
    m.production = required::record<ProductionModelNew>(r, "production");
    m.costGetDtoList = r.list<CostGetDto>("costGetDtoList");
    m.contentProductList = r.list<ContentProductModelNew>("contentProductList");
    return m;
}

boost::json::object SingleProductionModelNew::toJson() const {
    boost::json::object o;
    o.reserve(3);
    put(o, "production", production);
    put(o, "costGetDtoList", costGetDtoList);
    put(o, "contentProductList", contentProductList);
    return o;
}

}  // namespace kavsar
