#pragma once

// Copy-with of the records: each record's `Changes` holds one std::optional per field it
// takes, and a field given no value (none) keeps the record's current value, so a copy never
// clears a field to none.

#include <optional>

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

}  // namespace kavsar
