#include "features/social/common/social_http.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/logged_failure.h"
#include "core/translation/tr.h"
#include "toolkit/json/json.h"

namespace kavsar::social {

QUrl SocialHttp::baseUrl() const {
    return m_client.http().baseUrl();
}

QCoro::Task<ServerAnswer> SocialHttp::send(ServerRequest request, int expected, QString prefix) {
    request.accepts = Accepts::statusOnly({expected});
    return withFailureLogged(sendRequest(m_client, std::move(request)), std::move(prefix));
}

QString SocialHttp::describe(const std::exception& error, const Tr& tr) {
    if (const auto* plain = dynamic_cast<const PlainException*>(&error))
        return plain->text();
    if (const std::optional<QString> reason = failureReason(error))
        return *reason;
    return tr.text(shownReason(error));
}

QString SocialHttp::describe(std::exception_ptr error, const Tr& tr) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return describe(caught, tr);
    } catch (...) {
        return tr.text(shownReason(error));
    }
}

ServerRequest socialRequest(QByteArray method, QString path, QueryItems query, HttpBody body) {
    ServerRequest request = ServerRequest::of(std::move(method), std::move(path), std::move(query), std::move(body));
    request.needsToken = true;
    // The partner platform's refusal of the user ends the operation, not the session.
    request.signsOutOnRefusal = false;
    return request;
}

boost::json::value socialJson(const ServerAnswer& answer) {
    try {
        return toolkit::json::parse(answer.response().raw);
    } catch (const toolkit::json::JsonParseError&) {
        throw ServerFault(std::nullopt, std::nullopt,
                          answer.response().request.path + QStringLiteral(": the body is not JSON"));
    }
}

}  // namespace kavsar::social
