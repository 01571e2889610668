#pragma once

// A record's listed fields one at a time, for the records whose list holds a field read or
// written another way: one the editor keeps for itself (names for display, working flags), so
// that the list serves the record's copy-with too, or one the server sends loosely and the
// record reads by hand, by its key or by a rule for its type. The others keep the listed order
// and the plain rules. `leftOut` is any range of keys; a braced list of texts at the call makes
// it an initializer list. Only the records' own .cpp files include this header.

#include "toolkit/json/described.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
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

}  // namespace kavsar
