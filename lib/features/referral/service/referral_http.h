#pragma once

// The referral programme's own requests to the REST server: the server's base address and the
// signed-in user's bearer token read afresh for every request, but none of the REST client's
// steps, so a refused token is only the operation's failure and signs nobody out. They keep the
// client's time-outs, so a silent server ends in a failure rather than a page that waits for ever.

#include "core/api_client/http/http_types.h"
#include "core/page_fwd.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <memory>

namespace kavsar {
class HttpClient;
class ServerAnswer;
}  // namespace kavsar

namespace kavsar::referral {

// A refusal that carries no message; its text is "Exception" alone.
class RefusalWithoutMessage : public std::exception {
public:
    const char* what() const noexcept override { return "Exception"; }
};

class ReferralHttp {
public:
    explicit ReferralHttp(ApiClient& client);
    ~ReferralHttp();
    ReferralHttp(const ReferralHttp&) = delete;
    ReferralHttp& operator=(const ReferralHttp&) = delete;

    // The full address a request goes to.
    QUrl urlOf(const HttpRequest& request) const;

    // Sends `request` with "Authorization" = "Bearer " + the stored access token; every status
    // comes back as an answer, its body as text. Throws PlainException "Token topilmadi" before
    // sending when no token is stored.
    QCoro::Task<HttpResponse> send(HttpRequest request);

private:
    ApiClient& m_client;
    std::unique_ptr<HttpClient> m_http;
};

// The business id of the signed-in user, asked of the profile ("user/userMe"). An absent or
// empty id fails with PlainException "Business ID topilmadi"; the profile's own failures pass.
QCoro::Task<QString> requireBusinessId(ApiClient& client);

// A request of these operations: `path` below the base (a leading "/" is dropped), no body.
HttpRequest referralRequest(QByteArray method, QString path);

// An operation's refusal by status: `prefix`, the status, and `glue` with the server's own words
// when it gave any ("Xato: 404 - topilmadi"); the body itself is never shown.
QString refusalText(const QString& prefix, const HttpResponse& response, const QString& glue);

// The answer of a 200 (sent as text, see referralRequest) read as JSON and taken only with
// "success" true; a refusal is thrown as the layer's ServerRefusal, a body that is no JSON
// as the reader's error, a proxy's page as the server's fault.
ServerAnswer acceptedReferralAnswer(HttpResponse response);

// The failure's text form, for the log: "Exception: " and the message for the operations' own
// refusals, "Exception" for one without a message, the failure's own text otherwise.
QString errorText(const std::exception& error);

// What a page tells a user of a failure: the message of the operations' own refusals, plain
// words in the user's language for anything else (failure_words.h); never a type's name, a
// reader's text or a body.
QString shownError(std::exception_ptr error, const Tr& tr);

}  // namespace kavsar::referral
