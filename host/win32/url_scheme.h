#pragma once

#include <string>

namespace host::win32 {

// Makes the current user's system hand links of `scheme` ("velqora") to this program: the
// per-user class key HKCU\Software\Classes\<scheme> marked as a URL protocol, whose open
// command starts the program's own executable with the link as its one argument. Nothing
// needs administrator rights; an entry that already names this executable is left as it is.
// False when the executable's path cannot be read or the key cannot be written.
bool RegisterUrlScheme(const std::string& scheme);

}  // namespace host::win32
