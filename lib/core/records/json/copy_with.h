#pragma once

// Copy-with of the records: each record's `Changes` holds one std::optional per field it
// takes, and a field given no value (none) keeps the record's current value, so a copy never
// clears a field to none.

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstddef>
#include <optional>
#include <string_view>

namespace kavsar {

template <typename T>
void takeChange(T& field, const std::optional<T>& change) {
    if (change)
        field = *change;
}

template <typename T>
void takeChange(std::optional<T>& field, const std::optional<T>& change) {
    if (change)
        field = change;
}

namespace copy_with_detail {

template <typename T>
using Members = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;

template <typename Fields>
constexpr std::size_t fieldsNamed(std::string_view name) {
    std::size_t count = 0;
    boost::mp11::mp_for_each<Fields>([&](auto field) { count += std::string_view(field.name) == name ? 1 : 0; });
    return count;
}

}  // namespace copy_with_detail

// `record` with every change `changes` gives a value. Both are described with
// BOOST_DESCRIBE_STRUCT, and each member of Changes names a described field of the record: a
// change that names none would be dropped silently, so it does not compile.
template <typename Record, typename Changes>
Record withChanges(Record record, const Changes& changes) {
    using Fields = copy_with_detail::Members<Record>;
    boost::mp11::mp_for_each<copy_with_detail::Members<Changes>>([&](auto change) {
        using Change = decltype(change);
        static_assert(copy_with_detail::fieldsNamed<Fields>(Change::name) == 1,
                      "each change names one described field of the record");
        boost::mp11::mp_for_each<Fields>([&](auto field) {
            using Field = decltype(field);
            if constexpr (std::string_view(Field::name) == std::string_view(Change::name))
                takeChange(record.*Field::pointer, changes.*Change::pointer);
        });
    });
    return record;
}

}  // namespace kavsar
