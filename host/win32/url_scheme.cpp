#include "host/win32/url_scheme.h"

#include <windows.h>

#include <vector>

namespace host::win32 {

namespace {

std::wstring Widen(const std::string& text) {
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

std::wstring ExecutablePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool SetString(HKEY key, const wchar_t* name, const std::wstring& value) {
    const DWORD bytes = DWORD((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

std::wstring ReadString(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ || bytes == 0)
        return {};
    std::wstring value(bytes / sizeof(wchar_t), L'\0');
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes) != ERROR_SUCCESS)
        return {};
    while (!value.empty() && value.back() == L'\0')
        value.pop_back();
    return value;
}

class Key {
public:
    explicit Key(const std::wstring& path) {
        m_ok = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &m_key, nullptr) == ERROR_SUCCESS;
    }
    ~Key() {
        if (m_ok)
            RegCloseKey(m_key);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    bool ok() const { return m_ok; }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
    bool m_ok = false;
};

}  // namespace

bool RegisterUrlScheme(const std::string& scheme) {
    const std::wstring name = Widen(scheme);
    const std::wstring executable = ExecutablePath();
    if (name.empty() || executable.empty())
        return false;
    // The link is one quoted argument: the program reads it as data, never as a command.
    const std::wstring command = L"\"" + executable + L"\" \"%1\"";
    const std::wstring root = L"Software\\Classes\\" + name;
    Key open(root + L"\\shell\\open\\command");
    if (!open.ok())
        return false;
    if (ReadString(open.get(), nullptr) == command)
        return true;
    Key protocol(root);
    if (!protocol.ok())
        return false;
    return SetString(protocol.get(), nullptr, L"URL:" + name + L" Protocol") &&
           SetString(protocol.get(), L"URL Protocol", std::wstring()) && SetString(open.get(), nullptr, command);
}

}  // namespace host::win32
