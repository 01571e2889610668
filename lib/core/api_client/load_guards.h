#pragma once

// The two shapes of reading that recur over the server calls.

#include <QtGlobal>

#include <optional>
#include <utility>

namespace kavsar {

// Loads that may overlap (a reload while a next page is still out, a search while the last
// one runs): each takes a ticket when it starts, and only the newest ticket's answer is applied.
class LatestLoad {
public:
    using Ticket = quint64;

    Ticket start() { return ++m_newest; }
    bool isNewest(Ticket ticket) const { return ticket == m_newest; }
    // Every load still out becomes stale (the data it would add to was replaced).
    void supersede() { ++m_newest; }

private:
    Ticket m_newest = 0;
};

// What an editor read and so may save over. A failed read, a refusal included, leaves nothing:
// a save made then would replace the stored record with defaults or with a part of it.
template <typename T>
class LoadedForSave {
public:
    void loaded(T value) { m_value = std::move(value); }
    void failed() { m_value.reset(); }
    bool canSave() const { return m_value.has_value(); }
    // Only while canSave().
    const T& value() const { return *m_value; }
    T& value() { return *m_value; }

private:
    std::optional<T> m_value;
};

}  // namespace kavsar
