#pragma once

#include <boost/describe/class.hpp>

#include <QString>

#include <boost/json.hpp>

#include <optional>

namespace kavsar::self_assessment {

// The business's mission and values, each a text with an optional explanatory video link.
struct MissionValuesModel {
    std::optional<QString> id;
    QString missionText;
    std::optional<QString> missionVideoUrl;
    QString valuesText;
    std::optional<QString> valuesVideoUrl;
    QString businessId;

    // Any present value is read in its text form (a numeric id becomes its digits).
    static MissionValuesModel fromJson(const boost::json::value& value);
    // All six keys, absent values as null.
    boost::json::object toJson() const;

    bool operator==(const MissionValuesModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(MissionValuesModel, (),
                      (id, missionText, missionVideoUrl, valuesText, valuesVideoUrl, businessId))

}  // namespace kavsar::self_assessment
