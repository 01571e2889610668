#pragma once

#include "core/storage/persistent_storage.h"
#include "toolkit/protect/protect.h"

#include <QCoroTask>
#include <QString>

#include <boost/json.hpp>

#include <optional>

namespace kavsar {

// The bearer token of the signed-in session. Only accessToken is sent.
struct AccessToken {
    QString accessToken;
    QString tokenType;
    std::optional<qint64> expiresIn;
    std::optional<QString> refreshToken;
    std::optional<QString> scope;

    // {"access_token", "refresh_token", "token_type", "expires_in", "scope"}; a missing
    // value is written as null.
    boost::json::object toJson() const;
    // "access_token" must be a text; null in the others reads as "" or 0.
    static AccessToken fromJson(const boost::json::value& value);

    bool operator==(const AccessToken&) const = default;
};

// Keeps the token under "__token_storage_key__", protected for the current user, never
// in the clear.
class CustomTokenStorage {
public:
    static constexpr const char* kKey = "__token_storage_key__";

    CustomTokenStorage(PersistentStorage storage, toolkit::protect::DataProtector protector);

    // The stored token, or none. A stored value that cannot be unprotected or decoded (left
    // by another user's key, tampered with, of an older form) is no token: it is deleted
    // so that it cannot come back. A failure of the store itself is StorageException.
    QCoro::Task<std::optional<AccessToken>> read() const;
    QCoro::Task<void> write(AccessToken token) const;
    QCoro::Task<void> remove() const;

private:
    PersistentStorage m_storage;
    toolkit::protect::DataProtector m_protector;
};

}  // namespace kavsar
