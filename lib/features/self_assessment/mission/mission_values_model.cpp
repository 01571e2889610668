#include "features/self_assessment/mission/mission_values_model.h"

#include "core/records/json/fields_except.h"

namespace kavsar::self_assessment {

MissionValuesModel MissionValuesModel::fromJson(const boost::json::value& value) {
    return readInTextForm<MissionValuesModel>(value, "MissionValuesModel");
}

boost::json::object MissionValuesModel::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

}  // namespace kavsar::self_assessment
