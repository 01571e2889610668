#pragma once

#include <QString>

#include <initializer_list>
#include <type_traits>
#include <utility>

namespace kavsar::balance_report {

// A look chosen by the words a label or a key holds: the value of the first of `keywords`, in
// the order given, that `text` in lower case contains; `fallback` when it contains none.
template <typename T>
T byKeyword(const QString& text, std::initializer_list<std::pair<const char16_t*, std::type_identity_t<T>>> keywords,
            T fallback) {
    const QString lower = text.toLower();
    for (const auto& [keyword, value] : keywords) {
        if (lower.contains(QStringView(keyword)))
            return value;
    }
    return fallback;
}

}  // namespace kavsar::balance_report
