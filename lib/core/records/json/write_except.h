#pragma once

// Writing a record whose description lists every field its copy-with may change, the ones the
// editor keeps for itself (names for display, working flags) among them, so that one list
// serves both: the body is the listed fields in the listed order but those named as kept.
// Only the records' own .cpp files include this header.

#include "toolkit/json/described.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace kavsar {

// `kept` is any range of keys; a braced list of texts at the call makes it an initializer list.
template <toolkit::json::DescribedRecord T, typename Keys = std::initializer_list<std::string_view>>
boost::json::object writeDescribedExcept(const T& record, const Keys& kept) {
    namespace detail = toolkit::json::described_detail;
    boost::json::object object;
    boost::mp11::mp_for_each<detail::PublicMembers<T>>([&](auto member) {
        const std::string_view key = detail::keyOf(member.name);
        if (std::find(std::begin(kept), std::end(kept), key) == std::end(kept))
            toolkit::json::put(object, key, record.*member.pointer);
    });
    return object;
}

}  // namespace kavsar
