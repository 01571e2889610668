#include "features/referral/service/referral_http.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_call.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "shell/profile/service/profile_service.h"
#include "toolkit/json/json.h"

namespace kavsar::referral {

ReferralHttp::ReferralHttp(ApiClient& client)
    : m_client(client), m_http(std::make_unique<HttpClient>(client.http().settings())) {}

ReferralHttp::~ReferralHttp() = default;

QUrl ReferralHttp::urlOf(const HttpRequest& request) const {
    return m_http->urlFor(request);
}

QCoro::Task<HttpResponse> ReferralHttp::send(HttpRequest request) {
    auto signing = withRequiredToken(m_client, std::move(request));
    request = co_await signing;
    auto sending = m_http->send(std::move(request));
    HttpResponse response = co_await std::move(sending);
    co_return response;
}

QCoro::Task<QString> requireBusinessId(ApiClient& client) {
    const ProfileService profile(client);
    auto asking = profile.getBusinessId();
    const std::optional<QString> id = co_await std::move(asking);
    if (!id || id->isEmpty())
        throw PlainException(QStringLiteral("Business ID topilmadi"));
    co_return std::move(*id);
}

HttpRequest referralRequest(QByteArray method, QString path) {
    HttpRequest request;
    request.method = std::move(method);
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    request.path = std::move(path);
    request.responseType = ResponseType::Text;
    // Every status is an answer: the operation judges it.
    request.acceptStatus = [](int) { return true; };
    return request;
}

QString refusalText(const QString& prefix, const HttpResponse& response, const QString& glue) {
    // The server's words only: the body itself may be an HTML page or a whole record (a
    // profile, its password included).
    std::optional<QString> said = serverWords(response);
    if (!said && response.raw.trimmed().startsWith('{')) {
        try {
            said = answerMessage(toolkit::json::parse(response.raw));
        } catch (const toolkit::json::JsonParseError&) {
            // No words in a body that does not read.
        }
    }
    return prefix + QString::number(response.status) + (said ? glue + *said : QString());
}

ServerAnswer acceptedReferralAnswer(HttpResponse response) {
    // A body labelled JSON is read here; another one (a proxy's page) the layer refuses.
    const bool json = response.header("Content-Type").toLower().contains("json");
    if (json)
        response.data = response.raw.trimmed().isEmpty() ? boost::json::value() : toolkit::json::parse(response.raw);
    return judgeAnswer(std::move(response), Accepts::successTrue());
}

QString errorText(const std::exception& error) {
    if (const auto* plain = dynamic_cast<const PlainException*>(&error))
        return plain->text();
    return shownReason(error);
}

QString shownError(std::exception_ptr error, const Tr& tr) {
    try {
        std::rethrow_exception(error);
    } catch (const PlainException& plain) {
        return plain.message();
    } catch (...) {
        return kavsar::shownReason(std::current_exception(), tr);
    }
}

}  // namespace kavsar::referral
