#include "host/win32/command_line.h"

#include <windows.h>

#include <shellapi.h>

namespace host::win32 {

std::vector<std::string> CommandLineArgumentsUtf8() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return {};
    }
    std::vector<std::string> result;
    // The first argument is the program path, which the application does not get.
    for (int i = 1; i < count; ++i) {
        result.push_back(ToUtf8(arguments[i]));
    }
    ::LocalFree(arguments);
    return result;
}

std::string ToUtf8(const wchar_t* utf16) {
    if (utf16 == nullptr) {
        return {};
    }
    const int withTerminator =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1, nullptr, 0, nullptr, nullptr);
    const int length = withTerminator - 1;
    if (length <= 0) {
        return {};
    }
    std::string result(static_cast<std::size_t>(length), '\0');
    // Converted without the terminator, which the buffer has no room for.
    const int written = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, static_cast<int>(::wcslen(utf16)),
                                              result.data(), length, nullptr, nullptr);
    if (written == 0) {
        return {};
    }
    return result;
}

}  // namespace host::win32
