#pragma once

namespace host::win32 {

// The DPI of the monitor nearest to the screen point (x, y) in physical pixels; 96 when
// Windows cannot tell (versions without per-monitor DPI).
unsigned MonitorDpiAt(int x, int y);

}  // namespace host::win32
