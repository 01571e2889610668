#pragma once

#include <QString>

#include <functional>

namespace kavsar {

// Toasts, notices and notice bars show for a moment and are gone before anyone looks again, so
// each reports the texts it shows here: a walk over the pages reads what they said.
struct ShownMessages {
    using Watcher = std::function<void(const QString& text)>;

    // One watcher at a time; an empty one stops the reports.
    static void watch(Watcher watcher);
    static void report(const QString& text);
};

}  // namespace kavsar
