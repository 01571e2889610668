#pragma once

// Readers for the members that the compact manufacturing records require: a member that is
// missing, null or of another kind fails the whole read with JsonTypeError.

#include "core/records/json/fields_except.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <string_view>

namespace kavsar::required {

// The member under `key`; throws JsonTypeError(key, expected, "missing" or "null") without one.
const boost::json::value& member(const toolkit::json::Reader& reader, std::string_view key, std::string_view expected);

QString text(const toolkit::json::Reader& reader, std::string_view key);
double decimal(const toolkit::json::Reader& reader, std::string_view key);
bool boolean(const toolkit::json::Reader& reader, std::string_view key);
// A JSON integer; a decimal, even a whole one such as 5.0, is refused.
qint64 wholeNumber(const toolkit::json::Reader& reader, std::string_view key);

template <toolkit::json::JsonRecord T>
T record(const toolkit::json::Reader& reader, std::string_view key) {
    return toolkit::json::readValue<T>(member(reader, key, "object"), key);
}

template <typename T>
QList<T> list(const toolkit::json::Reader& reader, std::string_view key) {
    return toolkit::json::readList<T>(member(reader, key, "array"), key);
}

// One described field by its type: an optional field is none when missing or null, as in the
// lenient records; any other is required, and an integer is a whole number.
template <typename T>
void readField(const toolkit::json::Reader& reader, std::string_view key, T& field) {
    if constexpr (std::is_same_v<T, QString>) {
        field = text(reader, key);
    } else if constexpr (std::is_same_v<T, bool>) {
        field = boolean(reader, key);
    } else if constexpr (std::is_same_v<T, qint64>) {
        field = wholeNumber(reader, key);
    } else if constexpr (std::is_same_v<T, double>) {
        field = decimal(reader, key);
    } else if constexpr (toolkit::json::described_detail::OptionalOf<T>::value) {
        field = reader.optional<typename toolkit::json::described_detail::OptionalOf<T>::type>(key);
    } else if constexpr (toolkit::json::described_detail::ListOf<T>::value) {
        field = list<typename toolkit::json::described_detail::ListOf<T>::type>(reader, key);
    } else {
        field = record<T>(reader, key);
    }
}

// Every described field of `record`, in the listed order.
template <toolkit::json::DescribedRecord T>
void readFields(const toolkit::json::Reader& reader, T& record) {
    boost::mp11::mp_for_each<toolkit::json::described_detail::PublicMembers<T>>(
        [&](auto member) { required::readField(reader, member.name, record.*member.pointer); });
}

// Every described field of `record` but those left out, which the caller reads its own way.
template <toolkit::json::DescribedRecord T, typename Keys = std::initializer_list<std::string_view>>
void readFieldsExcept(const toolkit::json::Reader& reader, T& record, const Keys& leftOut) {
    forFieldsExcept(record, leftOut,
                    [&](std::string_view key, auto& field) { required::readField(reader, key, field); });
}

template <toolkit::json::DescribedRecord T>
T readDescribed(const boost::json::value& value, std::string_view what) {
    const toolkit::json::Reader reader(value, what);
    T record;
    required::readFields(reader, record);
    return record;
}

}  // namespace kavsar::required
