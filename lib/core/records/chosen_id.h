#pragma once

#include <QString>

#include <optional>

namespace kavsar {

// The id of the entry chosen in a picker (a branch, a supplier, a brand...), none while
// nothing is chosen: a filter or query then leaves that condition out.
template <typename Entry>
std::optional<QString> chosenId(const std::optional<Entry>& chosen) {
    if (!chosen)
        return std::nullopt;
    return chosen->id;
}

}  // namespace kavsar
