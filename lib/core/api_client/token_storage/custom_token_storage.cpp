#include "core/api_client/token_storage/custom_token_storage.h"

#include "core/api_client/logging.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar {

boost::json::object AccessToken::toJson() const {
    boost::json::object object;
    toolkit::json::put(object, "access_token", accessToken);
    toolkit::json::put(object, "refresh_token", refreshToken);
    toolkit::json::put(object, "token_type", tokenType);
    toolkit::json::put(object, "expires_in", expiresIn);
    toolkit::json::put(object, "scope", scope);
    return object;
}

AccessToken AccessToken::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "token");
    const boost::json::value* access = reader.find("access_token");
    if (!access || !access->is_string())
        throw toolkit::json::JsonTypeError("access_token", "string",
                                           access ? toolkit::json::kindName(*access) : "missing");
    AccessToken token;
    token.accessToken = reader.text("access_token");
    token.refreshToken = reader.text("refresh_token");
    token.tokenType = reader.text("token_type");
    token.expiresIn = reader.integer("expires_in");
    token.scope = reader.text("scope");
    return token;
}

CustomTokenStorage::CustomTokenStorage(PersistentStorage storage, toolkit::protect::DataProtector protector)
    : m_storage(std::move(storage)), m_protector(std::move(protector)) {}

QCoro::Task<std::optional<AccessToken>> CustomTokenStorage::read() const {
    const QString storeKey = QString::fromLatin1(kKey);
    const std::optional<QString> stored = co_await m_storage.read(storeKey);
    if (!stored)
        co_return std::nullopt;
    std::optional<AccessToken> token;
    try {
        token = AccessToken::fromJson(toolkit::json::parse(m_protector.unprotectText(*stored).toUtf8()));
    } catch (const toolkit::protect::ProtectError& error) {
        qCWarning(lcToken) << "stored token cannot be unprotected:" << error.what();
    } catch (const toolkit::json::JsonParseError&) {
        qCWarning(lcToken) << "stored token is not JSON";
    } catch (const toolkit::json::JsonTypeError& error) {
        qCWarning(lcToken) << "stored token has another form:" << error.what();
    }
    if (!token)
        co_await remove();
    co_return token;
}

QCoro::Task<void> CustomTokenStorage::write(AccessToken token) const {
    const QString plain = QString::fromUtf8(toolkit::json::toBytes(token.toJson()));
    const QString storeKey = QString::fromLatin1(kKey);
    const QString protectedText = m_protector.protectText(plain);
    co_await m_storage.write(storeKey, protectedText);
}

QCoro::Task<void> CustomTokenStorage::remove() const {
    const QString storeKey = QString::fromLatin1(kKey);
    co_await m_storage.remove(storeKey);
}

}  // namespace kavsar
