#include "features/self_assessment/mission/mission_values_model.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

namespace kavsar::self_assessment {

namespace {

std::optional<QString> missionOptionalText(const toolkit::json::Reader& reader, std::string_view key) {
    if (!reader.has(key))
        return std::nullopt;
    return reader.anyAsText(key);
}

}  // namespace

MissionValuesModel MissionValuesModel::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "MissionValuesModel");
    MissionValuesModel model;
    model.id = missionOptionalText(reader, "id");
    model.missionText = reader.anyAsText("missionText");
    model.missionVideoUrl = missionOptionalText(reader, "missionVideoUrl");
    model.valuesText = reader.anyAsText("valuesText");
    model.valuesVideoUrl = missionOptionalText(reader, "valuesVideoUrl");
    model.businessId = reader.anyAsText("businessId");
    return model;
}

boost::json::object MissionValuesModel::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

}  // namespace kavsar::self_assessment
