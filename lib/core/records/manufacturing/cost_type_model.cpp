#include "core/records/manufacturing/cost_type_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::writeDescribed;

GetLessProduct GetLessProduct::fromJson(const boost::json::value& value) {
    return readDescribed<GetLessProduct>(value, "GetLessProduct");
}

boost::json::object GetLessProduct::toJson() const {
    return writeDescribed(*this);
}

GetLessProduct GetLessProduct::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

CostTypeModel CostTypeModel::fromJson(const boost::json::value& value) {
    return readDescribed<CostTypeModel>(value, "CostTypeModel");
}

boost::json::object CostTypeModel::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
