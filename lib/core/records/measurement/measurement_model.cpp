#include "core/records/measurement/measurement_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::putFields;
using toolkit::json::Reader;
using toolkit::json::readFields;

ParentMeasurement::ParentMeasurement(MeasurementModel unit)
    : m_unit(std::make_shared<const MeasurementModel>(std::move(unit))) {}

bool ParentMeasurement::operator==(const ParentMeasurement& other) const {
    if (!m_unit || !other.m_unit)
        return m_unit == other.m_unit;
    return m_unit == other.m_unit || *m_unit == *other.m_unit;
}

MeasurementModel MeasurementModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "MeasurementModel");
    MeasurementModel m;
    readFields(r, m);
    if (r.has("subMeasurement"))
        m.subMeasurement = r.record<MeasurementModel>("subMeasurement");
    m.value = r.decimal("value");
    return m;
}

boost::json::object MeasurementModel::toJson() const {
    boost::json::object o;
    putFields(o, *this);
    if (subMeasurement)
        put(o, "subMeasurement", *subMeasurement);
    else
        o.emplace("subMeasurement", nullptr);
    put(o, "value", value);
    return o;
}

}  // namespace kavsar
