#pragma once

// A unit of measure of the business, with the unit it is derived from.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

#include <memory>

namespace kavsar {

struct MeasurementModel;

// The optional parent unit of a MeasurementModel. A record cannot hold an optional of its
// own type, so the parent lives on the heap; it is immutable once built, so copies share it,
// and two of them compare by the units they hold, not by address.
class ParentMeasurement {
public:
    ParentMeasurement() = default;
    ParentMeasurement(MeasurementModel unit);

    bool has_value() const noexcept { return m_unit != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    const MeasurementModel& operator*() const noexcept { return *m_unit; }
    const MeasurementModel* operator->() const noexcept { return m_unit.get(); }

    bool operator==(const ParentMeasurement& other) const;

private:
    std::shared_ptr<const MeasurementModel> m_unit;
};

struct MeasurementModel {
    QString id;
    // Epoch milliseconds.
    qint64 createdAt = 0;
    qint64 updateAt = 0;
    QString name;
    // The parent unit, read down the whole chain; none for a base unit.
    ParentMeasurement subMeasurement;
    // How many of the parent unit this unit holds, as entered in the unit editor.
    double value = 0.0;

    static MeasurementModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const MeasurementModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(MeasurementModel, (), (id, createdAt, updateAt, name))

}  // namespace kavsar
