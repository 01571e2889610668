#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <chrono>

namespace kavsar {

// Results reported to the user: a card in the window's top-right corner with a title and the
// message (shown as plain text). Cards stack under each other, do not take the focus or
// block the page, and each closes by itself; they live in the window, so they outlive the
// page that showed them. A context outside any window shows nothing.
struct AppToast {
    static constexpr std::chrono::milliseconds kDisplayTime{3000};

    // Titled "Error" / "Success" in the interface language.
    static void errorToast(QWidget* context, const QString& message);
    static void successToast(QWidget* context, const QString& message);
};

// A one-line notice at the bottom of the window (plain text) for `duration`; a new notice
// replaces the one shown.
struct AppNotice {
    static void show(QWidget* context, const QString& text, std::chrono::milliseconds duration);
};

}  // namespace kavsar
