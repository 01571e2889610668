#pragma once

// The forgiving rule the attendance records read a field by, one per type, for the records
// whose fields are listed beside their struct. Only the records' own .cpp files include it.

#include "core/records/json/fields_except.h"
#include "features/attendance/models/work_time_model.h"
#include "toolkit/json/json.h"

#include <boost/json/object.hpp>

#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace kavsar::attendance {

// One field: a text by textOf, a count or a time by toNullableInt, a flag only from a
// boolean, an amount only from a finite number; a value it cannot read leaves the field as it
// is, and a missing or null one clears a field that may hold none.
template <typename Field>
void readAttendanceField(const boost::json::object& object, std::string_view key, Field& field) {
    const boost::json::value* value = object.if_contains(key);
    if constexpr (std::is_same_v<Field, QString>) {
        field = textOf(value).value_or(field);
    } else if constexpr (std::is_same_v<Field, std::optional<QString>>) {
        field = textOf(value);
    } else if constexpr (std::is_same_v<Field, qint64>) {
        field = toNullableInt(value).value_or(field);
    } else if constexpr (std::is_same_v<Field, std::optional<qint64>>) {
        field = toNullableInt(value);
    } else if constexpr (std::is_same_v<Field, bool>) {
        if (value && value->is_bool())
            field = value->get_bool();
    } else {
        static_assert(std::is_same_v<Field, double>, "an attendance field is text, a whole number, a flag or a real");
        if (value && value->is_number() && std::isfinite(value->to_number<double>()))
            field = value->to_number<double>();
    }
}

// Every listed field of `record` by readAttendanceField.
template <typename Record>
void readAttendanceFields(const boost::json::object& object, Record& record) {
    forFields(record, [&object](std::string_view key, auto& field) { readAttendanceField(object, key, field); });
}

// The employee's names a record carries, which take only text: any other value leaves a name
// empty and the username none.
template <typename Record>
void readEmployeeNames(const boost::json::object& object, Record& record) {
    const auto text = [&object](std::string_view key) -> std::optional<QString> {
        const boost::json::value* value = object.if_contains(key);
        if (!value || !value->is_string())
            return std::nullopt;
        return toolkit::json::toQString(value->get_string());
    };
    record.firstName = text("firstName").value_or(QString());
    record.lastName = text("lastName").value_or(QString());
    record.username = text("username");
}

}  // namespace kavsar::attendance
