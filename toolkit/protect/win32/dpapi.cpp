#include "toolkit/protect/win32/dpapi.h"

#include <windows.h>

#include <dpapi.h>

namespace toolkit::protect::win32 {

namespace {

std::string lastErrorText(const char* operation) {
    const DWORD code = GetLastError();
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = std::string(operation) + " failed (error " + std::to_string(code) + ")";
    if (length > 0 && text != nullptr) {
        std::string detail(text, length);
        while (!detail.empty() && (detail.back() == '\r' || detail.back() == '\n' || detail.back() == ' ')) {
            detail.pop_back();
        }
        message += ": " + detail;
    }
    if (text != nullptr) {
        LocalFree(text);
    }
    return message;
}

// DPAPI refuses a null pointer even for zero bytes, so an empty input points at a dummy byte.
DATA_BLOB inputBlob(const std::vector<uint8_t>& bytes, BYTE& dummy) {
    DATA_BLOB blob;
    blob.cbData = static_cast<DWORD>(bytes.size());
    blob.pbData = bytes.empty() ? &dummy : const_cast<BYTE*>(bytes.data());
    return blob;
}

std::vector<uint8_t> takeOutput(DATA_BLOB& blob) {
    std::vector<uint8_t> bytes;
    if (blob.pbData != nullptr) {
        bytes.assign(blob.pbData, blob.pbData + blob.cbData);
        SecureZeroMemory(blob.pbData, blob.cbData);
        LocalFree(blob.pbData);
    }
    return bytes;
}

}  // namespace

bool protectForCurrentUser(const std::vector<uint8_t>& plain, std::vector<uint8_t>& protectedData, std::string& error) {
    BYTE dummy = 0;
    DATA_BLOB in = inputBlob(plain, dummy);
    DATA_BLOB out{};
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        error = lastErrorText("CryptProtectData");
        return false;
    }
    protectedData = takeOutput(out);
    return true;
}

bool unprotectForCurrentUser(const std::vector<uint8_t>& protectedData, std::vector<uint8_t>& plain,
                             std::string& error) {
    BYTE dummy = 0;
    DATA_BLOB in = inputBlob(protectedData, dummy);
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        error = lastErrorText("CryptUnprotectData");
        return false;
    }
    plain = takeOutput(out);
    return true;
}

}  // namespace toolkit::protect::win32
