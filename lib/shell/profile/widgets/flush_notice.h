#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <chrono>

namespace kavsar {

// A notice bar across the top of the window (blue, or red for an error) that closes itself
// after two seconds; a newer notice replaces it. A context outside any window shows nothing.
struct FlushNotice {
    static constexpr std::chrono::milliseconds kDisplayTime{2000};
    static void show(QWidget* context, const QString& message, bool error = false);
};

}  // namespace kavsar
