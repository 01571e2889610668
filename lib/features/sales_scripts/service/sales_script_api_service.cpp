#include "features/sales_scripts/service/sales_script_api_service.h"

#include "core/api_client/envelope.h"
#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/http/http_types.h"
#include "core/api_client/steps/token_step.h"
#include "core/repositories/failure_text.h"

#include <boost/json.hpp>

namespace kavsar::sales_scripts {

namespace {

const boost::json::value& envelopeObject(const boost::json::value& answer) {
    if (const boost::json::object* object = answer.if_object()) {
        if (const boost::json::value* payload = object->if_contains("object"))
            return *payload;
    }
    return answer;
}

std::optional<QString> envelopeMessage(const boost::json::value& answer) {
    const boost::json::object* object = answer.if_object();
    return lenient::text(object ? object->if_contains("message") : nullptr);
}

void ensureSuccess(const boost::json::value& answer) {
    const boost::json::object* object = answer.if_object();
    const boost::json::value* success = successIn(object);
    if (success && success->is_bool() && !success->get_bool())
        throw PlainException(envelopeMessage(answer).value_or(QStringLiteral("Amal bajarilmadi")));
}

SalesScriptDto scriptFromResponse(const boost::json::value& answer, const std::optional<SalesScriptDto>& fallback) {
    ensureSuccess(answer);
    const boost::json::value& payload = envelopeObject(answer);
    if (payload.is_object())
        return SalesScriptDto::fromJson(payload);
    if (fallback)
        return *fallback;
    throw PlainException(envelopeMessage(answer).value_or(QStringLiteral("Sotuv scripti topilmadi")));
}

template <typename Record>
Record recordFromResponse(const boost::json::value& answer, const Record& fallback) {
    ensureSuccess(answer);
    const boost::json::value& payload = envelopeObject(answer);
    if (payload.is_object())
        return Record::fromJson(payload);
    return fallback;
}

HttpRequest scriptRequest(const QByteArray& method, QString path, boost::json::value body = nullptr) {
    HttpRequest request;
    request.method = method;
    request.path = std::move(path);
    if (!body.is_null())
        request.body = std::move(body);
    return request;
}

}  // namespace

QCoro::Task<HttpResponse> SalesScriptApiService::send(HttpRequest request, bool longWait) const {
    ApiClient& client = *m_client;
    if (!longWait) {
        auto sending = client.http().send(std::move(request));
        HttpResponse response = co_await sending;
        co_return response;
    }
    // The AI writes a whole script: one client of the same server for the long wait, with the
    // shared token step, so the token goes only where the shared client sends it.
    HttpClientSettings settings = client.http().settings();
    settings.receiveTimeout = kSalesScriptAiTimeout;
    settings.requestDeadline = kSalesScriptAiTimeout + settings.connectTimeout;
    HttpClient longClient(settings);
    longClient.addStep(std::shared_ptr<HttpStep>(std::shared_ptr<void>(), &client.tokenStep()));
    auto sending = longClient.send(std::move(request));
    HttpResponse response = co_await sending;
    co_return response;
}

QCoro::Task<QList<SalesScriptDto>> SalesScriptApiService::getByBusiness(QString businessId) const {
    auto sending = send(scriptRequest("GET", QStringLiteral("sales-script/business/") + pathSegment(businessId)), false);
    const HttpResponse response = co_await sending;
    QList<SalesScriptDto> scripts;
    const boost::json::value& payload = envelopeObject(response.data);
    if (const boost::json::array* list = payload.if_array()) {
        for (const boost::json::value& element : *list) {
            if (element.is_object())
                scripts.push_back(SalesScriptDto::fromJson(element));
        }
    }
    co_return scripts;
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::getById(QString id) const {
    auto sending = send(scriptRequest("GET", QStringLiteral("sales-script/") + pathSegment(id)), false);
    const HttpResponse response = co_await sending;
    co_return scriptFromResponse(response.data, std::nullopt);
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::create(SalesScriptDto script) const {
    auto sending = send(scriptRequest("POST", QStringLiteral("sales-script"), script.toJson(true)), false);
    const HttpResponse response = co_await sending;
    co_return scriptFromResponse(response.data, script);
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::edit(QString id, SalesScriptDto script) const {
    auto sending = send(scriptRequest("PUT", QStringLiteral("sales-script/") + pathSegment(id), script.toJson(false)),
                        false);
    const HttpResponse response = co_await sending;
    script.id = id;
    co_return scriptFromResponse(response.data, script);
}

QCoro::Task<void> SalesScriptApiService::deleteScript(QString id) const {
    auto sending = send(scriptRequest("DELETE", QStringLiteral("sales-script/") + pathSegment(id)), false);
    const HttpResponse response = co_await sending;
    ensureSuccess(response.data);
}

QCoro::Task<SalesScriptStepDto> SalesScriptApiService::createStep(QString scriptId, SalesScriptStepDto step) const {
    auto sending = send(
        scriptRequest("POST", QStringLiteral("sales-script/") + pathSegment(scriptId) + QStringLiteral("/step"),
                      step.toJson()),
        false);
    const HttpResponse response = co_await sending;
    co_return recordFromResponse(response.data, step);
}

QCoro::Task<SalesScriptStepDto> SalesScriptApiService::editStep(QString id, SalesScriptStepDto step) const {
    auto sending =
        send(scriptRequest("PUT", QStringLiteral("sales-script/step/") + pathSegment(id), step.toJson()), false);
    const HttpResponse response = co_await sending;
    step.id = id;
    co_return recordFromResponse(response.data, step);
}

QCoro::Task<void> SalesScriptApiService::deleteStep(QString id) const {
    auto sending = send(scriptRequest("DELETE", QStringLiteral("sales-script/step/") + pathSegment(id)), false);
    const HttpResponse response = co_await sending;
    ensureSuccess(response.data);
}

QCoro::Task<SalesScriptReplyDto> SalesScriptApiService::createReply(QString stepId, SalesScriptReplyDto reply) const {
    auto sending = send(
        scriptRequest("POST", QStringLiteral("sales-script/step/") + pathSegment(stepId) + QStringLiteral("/reply"),
                      reply.toJson()),
        false);
    const HttpResponse response = co_await sending;
    co_return recordFromResponse(response.data, reply);
}

QCoro::Task<SalesScriptReplyDto> SalesScriptApiService::editReply(QString id, SalesScriptReplyDto reply) const {
    auto sending =
        send(scriptRequest("PUT", QStringLiteral("sales-script/reply/") + pathSegment(id), reply.toJson()), false);
    const HttpResponse response = co_await sending;
    reply.id = id;
    co_return recordFromResponse(response.data, reply);
}

QCoro::Task<void> SalesScriptApiService::deleteReply(QString id) const {
    auto sending = send(scriptRequest("DELETE", QStringLiteral("sales-script/reply/") + pathSegment(id)), false);
    const HttpResponse response = co_await sending;
    ensureSuccess(response.data);
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::generateAi(SalesScriptAiGenerateRequest request) const {
    auto sending = send(scriptRequest("POST", QStringLiteral("sales-script/generate-ai"), request.toJson()), true);
    const HttpResponse response = co_await sending;
    co_return scriptFromResponse(response.data, std::nullopt);
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::regenerateAi(QString id,
                                                                SalesScriptAiGenerateRequest request) const {
    auto sending = send(
        scriptRequest("POST", QStringLiteral("sales-script/") + pathSegment(id) + QStringLiteral("/regenerate-ai"),
                      request.toJson()),
        true);
    const HttpResponse response = co_await sending;
    co_return scriptFromResponse(response.data, std::nullopt);
}

QCoro::Task<SalesScriptAiAssistResponse> SalesScriptApiService::aiAssist(QString id,
                                                                         SalesScriptAiAssistRequest request) const {
    auto sending = send(
        scriptRequest("POST", QStringLiteral("sales-script/") + pathSegment(id) + QStringLiteral("/ai-assist"),
                      request.toJson()),
        true);
    const HttpResponse response = co_await sending;
    const boost::json::value& payload = envelopeObject(response.data);
    if (!payload.is_object())
        throw PlainException(envelopeMessage(response.data).value_or(QStringLiteral("AI javobi topilmadi")));
    co_return SalesScriptAiAssistResponse::fromJson(payload);
}

QString salesScriptFailureText(const std::exception& error) {
    return ownOrShownReason(error);
}

}  // namespace kavsar::sales_scripts
