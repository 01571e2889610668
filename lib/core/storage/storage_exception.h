#pragma once

#include <exception>
#include <string>

namespace kavsar {

// A failure of the preferences store (unreadable or unwritable file, a value of another
// kind under a key). It carries a description of the failure it replaces.
class StorageException : public std::exception {
public:
    explicit StorageException(std::string cause);

    const char* what() const noexcept override { return m_text.c_str(); }
    const std::string& cause() const noexcept { return m_cause; }

private:
    std::string m_cause;
    std::string m_text;
};

}  // namespace kavsar
