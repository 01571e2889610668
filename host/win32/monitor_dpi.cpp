#include "host/win32/monitor_dpi.h"

#include <windows.h>

namespace host::win32 {

namespace {

constexpr unsigned kDefaultDpi = 96;
// MDT_EFFECTIVE_DPI of shellscalingapi.h.
constexpr int kEffectiveDpi = 0;

using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

}  // namespace

unsigned MonitorDpiAt(int x, int y) {
    const HMONITOR monitor = ::MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
    // Looked up at run time: the function only exists from Windows 8.1 on.
    const HMODULE shcore = ::LoadLibraryW(L"Shcore.dll");
    if (shcore == nullptr) {
        return kDefaultDpi;
    }
    unsigned dpi = kDefaultDpi;
    const auto getDpiForMonitor = reinterpret_cast<GetDpiForMonitorFunction>(
        reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")));
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (getDpiForMonitor != nullptr && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY)) && dpiX > 0) {
        dpi = dpiX;
    }
    ::FreeLibrary(shcore);
    return dpi;
}

}  // namespace host::win32
