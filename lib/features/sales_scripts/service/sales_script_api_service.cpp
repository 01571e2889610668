#include "features/sales_scripts/service/sales_script_api_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/http/http_types.h"
#include "core/api_client/server_call.h"
#include "core/api_client/steps/token_step.h"
#include "core/repositories/failure_text.h"

#include <boost/json.hpp>

namespace kavsar::sales_scripts {

namespace {

// Every answer the client hands back is judged by its envelope, whatever its status; "success"
// false refuses (only where `checked`). A proxy's page or a body that is not JSON is no answer
// at all: a save it "confirmed" would keep what was never stored.
ServerAnswer judged(const HttpResponse& response, bool checked = true) {
    Accepts accepts = Accepts::anyAnswerBelow500(Accepts::envelope());
    accepts.body = Accepts::Body::Json;
    if (checked)
        accepts.success = Accepts::Success::FalseRefuses;
    try {
        return judgeAnswer(response, accepts);
    } catch (const ServerRefusal& refusal) {
        throw PlainException(refusal.serverMessage().value_or(QStringLiteral("Amal bajarilmadi")));
    }
}

// The envelope's "object" (null included) when it has one; an answer without it is the payload.
const boost::json::value& payloadOf(const ServerAnswer& answer) {
    const boost::json::value* object = objectIn(answer.body().if_object());
    return object ? *object : answer.body();
}

SalesScriptDto scriptFromResponse(const HttpResponse& response, const std::optional<SalesScriptDto>& fallback) {
    const ServerAnswer answer = judged(response);
    const boost::json::value& payload = payloadOf(answer);
    if (payload.is_object())
        return SalesScriptDto::fromJson(payload);
    if (fallback)
        return *fallback;
    throw PlainException(answer.message().value_or(QStringLiteral("Sotuv scripti topilmadi")));
}

template <typename Record>
Record recordFromResponse(const HttpResponse& response, const Record& fallback) {
    const ServerAnswer answer = judged(response);
    const boost::json::value& payload = payloadOf(answer);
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

template <typename Record>
QCoro::Task<Record> SalesScriptApiService::saveRecord(QByteArray method, QString path, Record record,
                                                      std::optional<QString> editedId) const {
    auto sending = send(scriptRequest(method, std::move(path), record.toJson()), false);
    const HttpResponse response = co_await sending;
    if (editedId)
        record.id = *editedId;
    co_return recordFromResponse(response, record);
}

QCoro::Task<void> SalesScriptApiService::removeAt(QString path) const {
    auto sending = send(scriptRequest("DELETE", std::move(path)), false);
    const HttpResponse response = co_await sending;
    judged(response);
}

QCoro::Task<QList<SalesScriptDto>> SalesScriptApiService::getByBusiness(QString businessId) const {
    auto sending =
        send(scriptRequest("GET", QStringLiteral("sales-script/business/") + pathSegment(businessId)), false);
    const HttpResponse response = co_await sending;
    QList<SalesScriptDto> scripts;
    const ServerAnswer answer = judged(response, false);
    if (const boost::json::array* list = payloadOf(answer).if_array()) {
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
    co_return scriptFromResponse(response, std::nullopt);
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::create(SalesScriptDto script) const {
    auto sending = send(scriptRequest("POST", QStringLiteral("sales-script"), script.toJson(true)), false);
    const HttpResponse response = co_await sending;
    co_return scriptFromResponse(response, script);
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::edit(QString id, SalesScriptDto script) const {
    auto sending =
        send(scriptRequest("PUT", QStringLiteral("sales-script/") + pathSegment(id), script.toJson(false)), false);
    const HttpResponse response = co_await sending;
    script.id = id;
    co_return scriptFromResponse(response, script);
}

QCoro::Task<void> SalesScriptApiService::deleteScript(QString id) const {
    return removeAt(QStringLiteral("sales-script/") + pathSegment(id));
}

QCoro::Task<SalesScriptStepDto> SalesScriptApiService::createStep(QString scriptId, SalesScriptStepDto step) const {
    return saveRecord("POST", QStringLiteral("sales-script/") + pathSegment(scriptId) + QStringLiteral("/step"), step,
                      std::nullopt);
}

QCoro::Task<SalesScriptStepDto> SalesScriptApiService::editStep(QString id, SalesScriptStepDto step) const {
    return saveRecord("PUT", QStringLiteral("sales-script/step/") + pathSegment(id), step, id);
}

QCoro::Task<void> SalesScriptApiService::deleteStep(QString id) const {
    return removeAt(QStringLiteral("sales-script/step/") + pathSegment(id));
}

QCoro::Task<SalesScriptReplyDto> SalesScriptApiService::createReply(QString stepId, SalesScriptReplyDto reply) const {
    return saveRecord("POST", QStringLiteral("sales-script/step/") + pathSegment(stepId) + QStringLiteral("/reply"),
                      reply, std::nullopt);
}

QCoro::Task<SalesScriptReplyDto> SalesScriptApiService::editReply(QString id, SalesScriptReplyDto reply) const {
    return saveRecord("PUT", QStringLiteral("sales-script/reply/") + pathSegment(id), reply, id);
}

QCoro::Task<void> SalesScriptApiService::deleteReply(QString id) const {
    return removeAt(QStringLiteral("sales-script/reply/") + pathSegment(id));
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::generated(HttpRequest request) const {
    auto sending = send(std::move(request), true);
    const HttpResponse response = co_await sending;
    co_return scriptFromResponse(response, std::nullopt);
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::generateAi(SalesScriptAiGenerateRequest request) const {
    return generated(scriptRequest("POST", QStringLiteral("sales-script/generate-ai"), request.toJson()));
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::regenerateAi(QString id,
                                                                SalesScriptAiGenerateRequest request) const {
    return generated(scriptRequest("POST",
                                   QStringLiteral("sales-script/") + pathSegment(id) + QStringLiteral("/regenerate-ai"),
                                   request.toJson()));
}

QCoro::Task<SalesScriptAiAssistResponse> SalesScriptApiService::aiAssist(QString id,
                                                                         SalesScriptAiAssistRequest request) const {
    auto sending =
        send(scriptRequest("POST", QStringLiteral("sales-script/") + pathSegment(id) + QStringLiteral("/ai-assist"),
                           request.toJson()),
             true);
    const HttpResponse response = co_await sending;
    const ServerAnswer answer = judged(response, false);
    const boost::json::value& payload = payloadOf(answer);
    if (!payload.is_object())
        throw PlainException(answer.message().value_or(QStringLiteral("AI javobi topilmadi")));
    co_return SalesScriptAiAssistResponse::fromJson(payload);
}

QString salesScriptFailureText(const std::exception& error) {
    return ownOrShownReason(error);
}

}  // namespace kavsar::sales_scripts
