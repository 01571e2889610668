#pragma once

#include <string>
#include <vector>

namespace host::win32 {

// The process's command line split by the Windows rules, without the program path, each
// argument in UTF-8 and in order. Empty when the command line cannot be split.
std::vector<std::string> CommandLineArgumentsUtf8();

// Strict UTF-16 to UTF-8: no text, an empty text and a text that is not valid UTF-16 all
// give an empty text.
std::string ToUtf8(const wchar_t* utf16);

}  // namespace host::win32
