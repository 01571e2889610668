#pragma once

// DPAPI for the current user, kept free of Qt so that it compiles with the Windows tool
// chain alone. Each call returns false and fills `error` when Windows refuses.

#include <cstdint>
#include <string>
#include <vector>

namespace toolkit::protect::win32 {

bool protectForCurrentUser(const std::vector<uint8_t>& plain, std::vector<uint8_t>& protectedData, std::string& error);
bool unprotectForCurrentUser(const std::vector<uint8_t>& protectedData, std::vector<uint8_t>& plain,
                             std::string& error);

}  // namespace toolkit::protect::win32
