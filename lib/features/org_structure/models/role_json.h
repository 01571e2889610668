#pragma once

// What the role records read alike: the server sends their texts loosely (a number where a
// text belongs) and their lists may be missing; a list or a flag of another kind throws
// JsonTypeError. A role record lists its fields beside its struct and reads each by its type
// with readRoleField; only the records' own .cpp files include this header.

#include "core/records/json/fields_except.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace boost::json {
class array;
}

namespace toolkit::json {
class Reader;
}

namespace kavsar::org_structure {

// A text in its text form, empty when missing or null.
void readRoleField(const toolkit::json::Reader& reader, std::string_view key, QString& field);
// A text in its text form; none when missing or null.
void readRoleField(const toolkit::json::Reader& reader, std::string_view key, std::optional<QString>& field);
// Every element of a list in its text form (a null one empty); the empty list when missing or null.
void readRoleField(const toolkit::json::Reader& reader, std::string_view key, QStringList& field);
// A boolean; false when missing or null.
void readRoleField(const toolkit::json::Reader& reader, std::string_view key, bool& field);
// A list as it was sent; the empty list, or none, when missing or null.
void readRoleField(const toolkit::json::Reader& reader, std::string_view key, boost::json::array& field);
void readRoleField(const toolkit::json::Reader& reader, std::string_view key, std::optional<boost::json::array>& field);

// Every listed field of `record` by readRoleField.
template <typename Record>
void readRoleFields(const toolkit::json::Reader& reader, Record& record) {
    forFields(record, [&reader](std::string_view key, auto& field) { readRoleField(reader, key, field); });
}

}  // namespace kavsar::org_structure
