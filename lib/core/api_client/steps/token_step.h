#pragma once

#include "core/api_client/http/http_client.h"
#include "core/api_client/token_storage/custom_token_storage.h"

#include <QObject>

#include <memory>
#include <optional>

namespace kavsar {

enum class AuthenticationStatus {
    Initial,          // the stored token has not been read yet
    Authenticated,    // a token is held
    Unauthenticated,  // no token
};

// Adds the bearer token to every request and ends the session when the server refuses it
// (there is no refresh). One instance serves every client object of the process.
//
// Its hooks keep arrival order: requests that arrive while the stored token is still being
// read wait for the same status change and resume in the order they connected to it;
// apart from that wait no hook suspends.
class TokenStep : public QObject, public HttpStep {
    Q_OBJECT

public:
    // Starts reading the stored token. A token that cannot be read counts as none (the
    // status never stays initial), so no request waits forever.
    explicit TokenStep(std::shared_ptr<CustomTokenStorage> storage, QObject* parent = nullptr);

    AuthenticationStatus status() const { return m_status; }
    const std::optional<AccessToken>& heldToken() const { return m_token; }
    CustomTokenStorage& storage() const { return *m_storage; }

    // Sign-in: writes the token, holds it and reports authenticated. None (sign-out):
    // deletes the stored token, drops the held one and reports unauthenticated. A failure
    // of the store reaches the caller.
    QCoro::Task<void> setToken(std::optional<AccessToken> token);

    QCoro::Task<void> onRequest(HttpRequest& request) override;
    QCoro::Task<std::optional<HttpFailure>> onResponse(const HttpResponse& response) override;
    QCoro::Task<void> onFailure(const HttpFailure& failure) override;

Q_SIGNALS:
    void statusChanged(kavsar::AuthenticationStatus status);
    // The server refused the token held: raised before the token is gone and the status
    // turns signed out, while the session's pages still hold what was being entered.
    void tokenRefused();

private:
    QCoro::Task<void> loadStoredToken();
    QCoro::Task<void> forgetRefusedToken();
    void setStatus(AuthenticationStatus status);

    std::shared_ptr<CustomTokenStorage> m_storage;
    std::optional<AccessToken> m_token;
    AuthenticationStatus m_status = AuthenticationStatus::Initial;
    std::optional<QCoro::Task<void>> m_loading;
};

}  // namespace kavsar
