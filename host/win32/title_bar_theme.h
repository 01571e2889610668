#pragma once

#include <cstdint>

namespace host::win32 {

// Follows the user's app colour setting ("AppsUseLightTheme"): a dark title bar when it is
// 0, the light one for any other value; an unreadable setting leaves the system's look.
// `window` is the native window handle (QWidget::winId()).
void ApplyTitleBarTheme(std::uintptr_t window);

// Whether a native message (a MSG*, as Qt hands it to nativeEvent) tells that the user
// changed the Windows colour settings, so the title bar is themed again without a restart.
bool IsColourSettingChange(const void* message);

}  // namespace host::win32
