#include "core/api_client/steps/token_step.h"

#include "core/api_client/logging.h"
#include "core/storage/storage_exception.h"

#include <QCoroSignal>
#include <QLoggingCategory>

namespace kavsar {

Q_LOGGING_CATEGORY(lcToken, "kavsar.token", QtInfoMsg)

TokenStep::TokenStep(std::shared_ptr<CustomTokenStorage> storage, QObject* parent)
    : QObject(parent), m_storage(std::move(storage)) {
    m_loading.emplace(loadStoredToken());
}

QCoro::Task<void> TokenStep::loadStoredToken() {
    std::optional<AccessToken> token;
    bool readable = true;
    try {
        token = co_await m_storage->read();
    } catch (const std::exception& error) {
        qCWarning(lcToken) << "stored token cannot be read, signed out:" << error.what();
        readable = false;
    }
    if (!readable) {
        try {
            co_await m_storage->remove();
        } catch (const std::exception& error) {
            qCWarning(lcToken) << "stored token cannot be deleted:" << error.what();
        }
    }
    m_token = token;
    setStatus(m_token ? AuthenticationStatus::Authenticated : AuthenticationStatus::Unauthenticated);
}

void TokenStep::setStatus(AuthenticationStatus status) {
    m_status = status;
    Q_EMIT statusChanged(status);
}

QCoro::Task<void> TokenStep::setToken(std::optional<AccessToken> token) {
    if (token) {
        co_await m_storage->write(*token);
        m_token = std::move(token);
        setStatus(AuthenticationStatus::Authenticated);
        co_return;
    }
    co_await m_storage->remove();
    m_token.reset();
    setStatus(AuthenticationStatus::Unauthenticated);
}

QCoro::Task<void> TokenStep::onRequest(HttpRequest& request) {
    while (m_status == AuthenticationStatus::Initial)
        co_await qCoro(this, &TokenStep::statusChanged);
    if (!m_token)
        co_return;
    // A multipart form keeps its own content type (with its boundary).
    if (!request.isMultipart())
        request.setHeader("Content-Type", "application/json");
    // A request that takes another kind of answer (a picture) says so itself.
    if (!request.hasHeader("Accept"))
        request.setHeader("Accept", "application/json");
    request.setHeader("Authorization", "Bearer " + m_token->accessToken.toUtf8());
}

QCoro::Task<void> TokenStep::forgetRefusedToken() {
    Q_EMIT tokenRefused();
    try {
        co_await m_storage->remove();
    } catch (const StorageException& error) {
        qCWarning(lcToken) << "refused token cannot be deleted:" << error.what();
    }
    m_token.reset();
    setStatus(AuthenticationStatus::Unauthenticated);
}

QCoro::Task<std::optional<HttpFailure>> TokenStep::onResponse(const HttpResponse& response) {
    if (!m_token || response.status != 401 || !response.request.signsOutOnRefusal)
        co_return std::nullopt;
    co_await forgetRefusedToken();
    co_return HttpFailure(HttpFailureKind::Unknown, QStringLiteral("the server refused the token"), response.request,
                          response);
}

QCoro::Task<void> TokenStep::onFailure(const HttpFailure& failure) {
    if (m_token && failure.response() && failure.response()->status == 401 && failure.request().signsOutOnRefusal)
        co_await forgetRefusedToken();
}

}  // namespace kavsar
