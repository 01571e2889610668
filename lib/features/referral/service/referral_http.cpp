#include "features/referral/service/referral_http.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/http_client.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "shell/profile/service/profile_service.h"

namespace kavsar::referral {

QCoro::Task<QString> requireBusinessId(ApiClient& client) {
    const ProfileService profile(client);
    auto asking = profile.getBusinessId();
    const std::optional<QString> id = co_await std::move(asking);
    if (!id || id->isEmpty())
        throw PlainException(QStringLiteral("Business ID topilmadi"));
    co_return std::move(*id);
}

ServerRequest referralRequest(QByteArray method, QString path, QueryItems query) {
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    ServerRequest request = ServerRequest::of(std::move(method), std::move(path), std::move(query));
    request.needsToken = true;
    // The programme's refusal of the user ends the operation, not the session.
    request.signsOutOnRefusal = false;
    return request;
}

QUrl referralUrl(ApiClient& client, const ServerRequest& request) {
    return client.http().urlFor(apiRequest(request.method, request.path, request.query));
}

QCoro::Task<ServerAnswer> sendReferral(ApiClient& client, ServerRequest request, QString prefix, QString glue) {
    // A refusal is worded by its status and the server's own words, a plain-text line too, so
    // every answer below 500 is read here; only a 200 carries the operation's answer.
    request.accepts = Accepts::anyAnswerBelow500(Accepts::statusOnly());
    std::optional<ServerAnswer> answer;
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        answer = co_await sending;
    } catch (const ServerFault& fault) {
        if (!fault.statusCode())
            throw;
        const std::optional<QString>& said = fault.serverMessage();
        throw PlainException(prefix + QString::number(*fault.statusCode()) + (said ? glue + *said : QString()));
    }
    const HttpResponse& response = answer->response();
    if (response.status != 200) {
        // The server's words only: the body itself may be a whole record (a profile, its
        // password included).
        const std::optional<QString> said = serverWords(response);
        throw PlainException(prefix + QString::number(response.status) + (said ? glue + *said : QString()));
    }
    co_return judgeAnswer(response, Accepts::successTrue());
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
