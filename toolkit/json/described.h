#pragma once

// Reading and writing a record whose fields are listed once, beside the struct, with
// BOOST_DESCRIBE_STRUCT: each listed field under its own name as the key (a name that ends in
// "_", kept clear of a C++ keyword such as `delete_`, without that "_"), by the field's type,
// through the same Reader calls and `put` a hand-written record uses; a boost::json::value
// field keeps whatever stands under its key. A missing or null value leaves the field at the
// record's default (its member initialiser), a value of the wrong kind throws JsonTypeError
// naming the key. The writer emits the listed fields in the order they are listed. A field
// whose key is not its name, or that needs a looser reading, is left out of the list and read
// or written by hand around these calls.
//
// Only the records' own .cpp files include this header; their headers need just the macro
// (<boost/describe/class.hpp>).

#include "toolkit/json/json.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <QList>
#include <QString>

#include <optional>
#include <string_view>
#include <type_traits>

namespace toolkit::json {

template <typename T>
concept DescribedRecord = boost::describe::has_describe_members<T>::value;

namespace described_detail {

template <typename T>
struct OptionalOf : std::false_type {};
template <typename T>
struct OptionalOf<std::optional<T>> : std::true_type {
    using type = T;
};

template <typename T>
struct ListOf : std::false_type {};
template <typename T>
struct ListOf<QList<T>> : std::true_type {
    using type = T;
};

template <typename T>
using PublicMembers =
    boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;

// The key of a field named `name`.
constexpr std::string_view keyOf(std::string_view name) {
    if (name.ends_with('_'))
        name.remove_suffix(1);
    return name;
}

}  // namespace described_detail

// One field by its type; `field` holds the record's default on entry and keeps it when the
// key is missing or null.
template <typename T>
void readField(const Reader& reader, std::string_view key, T& field) {
    if constexpr (std::is_same_v<T, QString>) {
        field = reader.text(key, field);
    } else if constexpr (std::is_same_v<T, bool>) {
        field = reader.boolean(key, field);
    } else if constexpr (std::is_same_v<T, qint64> || std::is_same_v<T, int>) {
        field = static_cast<T>(reader.integer(key, field));
    } else if constexpr (std::is_same_v<T, double>) {
        field = reader.decimal(key, field);
    } else if constexpr (std::is_same_v<T, boost::json::value>) {
        // Kept as the server sent it, whatever its kind.
        if (const boost::json::value* found = reader.find(key))
            field = *found;
    } else if constexpr (described_detail::OptionalOf<T>::value) {
        if (reader.has(key))
            field = reader.optional<typename described_detail::OptionalOf<T>::type>(key);
    } else if constexpr (described_detail::ListOf<T>::value) {
        if (reader.has(key))
            field = reader.list<typename described_detail::ListOf<T>::type>(key);
    } else {
        static_assert(JsonRecord<T>,
                      "a described field is text, a number, a boolean, a JSON value, optional, a list or a record");
        if (reader.has(key))
            field = reader.record<T>(key);
    }
}

// Fills the listed fields of `record` from `reader`.
template <DescribedRecord T>
void readFields(const Reader& reader, T& record) {
    boost::mp11::mp_for_each<described_detail::PublicMembers<T>>(
        [&](auto member) { readField(reader, described_detail::keyOf(member.name), record.*member.pointer); });
}

// The record from a value that must be an object; `what` names the record in the error for
// any other kind.
template <DescribedRecord T>
T readDescribed(const boost::json::value& value, std::string_view what) {
    const Reader reader(value, what);
    T record;
    readFields(reader, record);
    return record;
}

// Appends the listed fields of `record` to `object`, in the listed order.
template <DescribedRecord T>
void putFields(boost::json::object& object, const T& record) {
    boost::mp11::mp_for_each<described_detail::PublicMembers<T>>(
        [&](auto member) { put(object, described_detail::keyOf(member.name), record.*member.pointer); });
}

template <DescribedRecord T>
boost::json::object writeDescribed(const T& record) {
    boost::json::object object;
    object.reserve(boost::mp11::mp_size<described_detail::PublicMembers<T>>::value);
    putFields(object, record);
    return object;
}

}  // namespace toolkit::json

// Defines `T::fromJson` and `T::toJson` of a record read and written wholly from its listed
// fields; `what` names it when the value is not an object.
#define TOOLKIT_JSON_DESCRIBED_RECORD(T, what)                 \
    T T::fromJson(const boost::json::value& value) {           \
        return ::toolkit::json::readDescribed<T>(value, what); \
    }                                                          \
    boost::json::object T::toJson() const {                    \
        return ::toolkit::json::writeDescribed(*this);         \
    }
