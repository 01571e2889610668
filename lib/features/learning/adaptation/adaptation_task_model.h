#pragma once

#include <boost/describe/class.hpp>

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::learning {

// One task of a position's adaptation plan, on one day of it.
struct AdaptationTaskDto {
    std::optional<QString> id;
    QString title;
    QString description;
    int dayNumber = 1;
    QString positionId;
    QString businessId;

    // Lenient: texts from any value, the day 1 when it does not read as a whole number, the
    // position and business from a nested object's "id" or a flat id.
    static AdaptationTaskDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const AdaptationTaskDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(AdaptationTaskDto, (), (title, description, dayNumber, positionId, businessId))

// A typed day: its whole number, or 1.
int dayNumberFromText(const QString& text);

}  // namespace kavsar::learning
