#pragma once

// A record's listed fields one at a time, for the records whose list holds a field read or
// written another way: one the editor keeps for itself (names for display, working flags), so
// that the list serves the record's copy-with too, or one the server sends loosely and the
// record reads by hand, by its key or by a rule for its type. The others keep the listed order
// and the plain rules. `leftOut` is any range of keys; a braced list of texts at the call makes
// it an initializer list. Below them, the looser rules that several records read all their
// fields by. Only the records' own .cpp files include this header.

#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"

#include <QString>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kavsar {

// Calls `each(key, field)` for every listed field of `record` whose key is not left out.
template <typename T, typename Each, typename Keys = std::initializer_list<std::string_view>>
requires toolkit::json::DescribedRecord<std::remove_const_t<T>>
void forFieldsExcept(T& record, const Keys& leftOut, Each&& each) {
    namespace detail = toolkit::json::described_detail;
    boost::mp11::mp_for_each<detail::PublicMembers<std::remove_const_t<T>>>([&](auto member) {
        const std::string_view key = detail::keyOf(member.name);
        if (std::find(std::begin(leftOut), std::end(leftOut), key) == std::end(leftOut))
            each(key, record.*member.pointer);
    });
}

// Calls `each(key, field)` for every listed field of `record`, for a record whose fields are
// read or written by a rule of its own for some type.
template <typename T, typename Each>
requires toolkit::json::DescribedRecord<std::remove_const_t<T>>
void forFields(T& record, Each&& each) {
    forFieldsExcept(record, std::initializer_list<std::string_view>{}, std::forward<Each>(each));
}

template <toolkit::json::DescribedRecord T, typename Keys = std::initializer_list<std::string_view>>
void readFieldsExcept(const toolkit::json::Reader& reader, T& record, const Keys& leftOut) {
    forFieldsExcept(record, leftOut,
                    [&](std::string_view key, auto& field) { toolkit::json::readField(reader, key, field); });
}

template <toolkit::json::DescribedRecord T, typename Keys = std::initializer_list<std::string_view>>
boost::json::object writeDescribedExcept(const T& record, const Keys& leftOut) {
    boost::json::object object;
    forFieldsExcept(record, leftOut,
                    [&](std::string_view key, const auto& field) { toolkit::json::put(object, key, field); });
    return object;
}

// One field by the plain rules, except that text, and text that may be none, takes any value in
// its text form (the number 12 gives "12", true gives "true"); missing or null keeps the field.
template <typename Field>
void readFieldInTextForm(const toolkit::json::Reader& reader, std::string_view key, Field& field) {
    if constexpr (std::is_same_v<Field, QString>) {
        field = reader.anyAsText(key, field);
    } else if constexpr (std::is_same_v<Field, std::optional<QString>>) {
        if (reader.has(key))
            field = reader.anyAsText(key);
    } else {
        toolkit::json::readField(reader, key, field);
    }
}

// One field by the plain rules, except that an integer must be a whole JSON number
// (optionalWholeNumber): for the records where a fraction or a text in a count or an id means
// the server sent something else.
template <typename Field>
void readFieldWithWholeNumbers(const toolkit::json::Reader& reader, std::string_view key, Field& field) {
    if constexpr (std::is_same_v<Field, qint64>) {
        field = optionalWholeNumber(reader.find(key), key).value_or(field);
    } else if constexpr (std::is_same_v<Field, std::optional<qint64>>) {
        if (reader.has(key))
            field = optionalWholeNumber(reader.find(key), key);
    } else {
        toolkit::json::readField(reader, key, field);
    }
}

// Fills the listed fields of `record` by readFieldInTextForm: for the records whose server sends
// an id or a name as a number as often as text.
template <toolkit::json::DescribedRecord T>
void readFieldsInTextForm(const toolkit::json::Reader& reader, T& record) {
    forFields(record, [&reader](std::string_view key, auto& field) { readFieldInTextForm(reader, key, field); });
}

// Fills the listed fields of `record` by readFieldInTextForm, except that each field of type
// `Field` takes `read(key, field)` (the field holding the record's default): for the records
// whose texts come in any form and whose numbers of one type follow a looser rule of their own.
template <typename Field, toolkit::json::DescribedRecord T, typename Read>
void readFieldsInTextFormWith(const toolkit::json::Reader& reader, T& record, Read&& read) {
    forFields(record, [&]<typename Each>(std::string_view key, Each& field) {
        if constexpr (std::is_same_v<Each, Field>)
            field = read(key, std::as_const(field));
        else
            readFieldInTextForm(reader, key, field);
    });
}

// The record from a value that must be an object, its listed fields read by
// readFieldsInTextForm; `what` names the record in the error for any other kind.
template <toolkit::json::DescribedRecord T>
T readInTextForm(const boost::json::value& value, std::string_view what) {
    const toolkit::json::Reader reader(value, what);
    T record;
    readFieldsInTextForm(reader, record);
    return record;
}

}  // namespace kavsar
