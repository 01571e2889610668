#include "features/sales_scripts/service/sales_script_api_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"

#include <boost/json.hpp>

namespace kavsar::sales_scripts {

namespace {

// An answer with a success status is read by its envelope ("success" false refuses only where
// `checked`); a 4xx, or any other answer below 500, is a refusal worded by the server's
// message, else "Amal bajarilmadi". A proxy's page or a body that is not JSON is no answer at
// all: a save it "confirmed" would keep what was never stored.
ServerRequest scriptRequest(QByteArray method, QString path, boost::json::value body = nullptr, bool checked = true) {
    Accepts accepts = Accepts::envelope(Accepts::anySuccessStatus().statuses);
    accepts.body = Accepts::Body::Json;
    accepts.success = checked ? Accepts::Success::FalseRefuses : Accepts::Success::NotRead;
    accepts.otherAnswersRefuse = true;
    ServerRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    if (!body.is_null())
        request.body = std::move(body);
    request.accepts = std::move(accepts);
    request.refused = refusedAsPlain(QStringLiteral("Amal bajarilmadi"));
    return request;
}

// The envelope's "object" (null included) when it has one; an answer without it is the payload.
const boost::json::value& payloadOf(const ServerAnswer& answer) {
    const boost::json::value* object = objectIn(answer.body().if_object());
    return object ? *object : answer.body();
}

SalesScriptDto scriptFromAnswer(const ServerAnswer& answer, const std::optional<SalesScriptDto>& fallback) {
    const boost::json::value& payload = payloadOf(answer);
    if (payload.is_object())
        return answer.read([&payload] { return SalesScriptDto::fromJson(payload); });
    if (fallback)
        return *fallback;
    throw PlainException(answer.message().value_or(QStringLiteral("Sotuv scripti topilmadi")));
}

template <typename Record>
Record recordFromAnswer(const ServerAnswer& answer, const Record& fallback) {
    const boost::json::value& payload = payloadOf(answer);
    if (payload.is_object())
        return answer.read([&payload] { return Record::fromJson(payload); });
    return fallback;
}

// The AI writes a whole script: a client of the same server and session for the long wait.
std::unique_ptr<ApiClient> longWaitClient(ApiClient& client) {
    ApiClientSettings settings;
    settings.http = client.http().settings();
    settings.http.receiveTimeout = kSalesScriptAiTimeout;
    settings.http.requestDeadline = kSalesScriptAiTimeout + settings.http.connectTimeout;
    return std::make_unique<ApiClient>(client.userStorage(), std::move(settings));
}

}  // namespace

QCoro::Task<ServerAnswer> SalesScriptApiService::send(ServerRequest request, bool longWait) const {
    if (!longWait) {
        auto sending = sendRequest(*m_client, std::move(request));
        ServerAnswer answer = co_await sending;
        co_return answer;
    }
    const std::unique_ptr<ApiClient> client = longWaitClient(*m_client);
    auto sending = sendRequest(*client, std::move(request));
    ServerAnswer answer = co_await sending;
    co_return answer;
}

template <typename Record>
QCoro::Task<Record> SalesScriptApiService::saveRecord(QByteArray method, QString path, Record record,
                                                      std::optional<QString> editedId) const {
    auto sending = send(scriptRequest(method, std::move(path), record.toJson()), false);
    const ServerAnswer answer = co_await sending;
    if (editedId)
        record.id = *editedId;
    co_return recordFromAnswer(answer, record);
}

QCoro::Task<void> SalesScriptApiService::removeAt(QString path) const {
    auto sending = send(scriptRequest("DELETE", std::move(path)), false);
    co_await sending;
}

QCoro::Task<QList<SalesScriptDto>> SalesScriptApiService::getByBusiness(QString businessId) const {
    // A list the server refused ("success" false) is no list of no scripts: it fails as a refusal.
    auto sending =
        send(scriptRequest("GET", QStringLiteral("sales-script/business/") + pathSegment(businessId)), false);
    const ServerAnswer answer = co_await sending;
    QList<SalesScriptDto> scripts;
    if (const boost::json::array* list = payloadOf(answer).if_array()) {
        answer.read([&scripts, list] {
            for (const boost::json::value& element : *list) {
                if (element.is_object())
                    scripts.push_back(SalesScriptDto::fromJson(element));
            }
        });
    }
    co_return scripts;
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::getById(QString id) const {
    auto sending = send(scriptRequest("GET", QStringLiteral("sales-script/") + pathSegment(id)), false);
    const ServerAnswer answer = co_await sending;
    co_return scriptFromAnswer(answer, std::nullopt);
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::create(SalesScriptDto script) const {
    auto sending = send(scriptRequest("POST", QStringLiteral("sales-script"), script.toJson(true)), false);
    const ServerAnswer answer = co_await sending;
    co_return scriptFromAnswer(answer, script);
}

QCoro::Task<SalesScriptDto> SalesScriptApiService::edit(QString id, SalesScriptDto script) const {
    auto sending =
        send(scriptRequest("PUT", QStringLiteral("sales-script/") + pathSegment(id), script.toJson(false)), false);
    const ServerAnswer answer = co_await sending;
    script.id = id;
    co_return scriptFromAnswer(answer, script);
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

QCoro::Task<SalesScriptDto> SalesScriptApiService::generated(ServerRequest request) const {
    auto sending = send(std::move(request), true);
    const ServerAnswer answer = co_await sending;
    co_return scriptFromAnswer(answer, std::nullopt);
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
                           request.toJson(), false),
             true);
    const ServerAnswer answer = co_await sending;
    const boost::json::value& payload = payloadOf(answer);
    if (!payload.is_object())
        throw PlainException(answer.message().value_or(QStringLiteral("AI javobi topilmadi")));
    co_return answer.read([&payload] { return SalesScriptAiAssistResponse::fromJson(payload); });
}

QString salesScriptFailureText(const std::exception& error) {
    return ownOrShownReason(error);
}

}  // namespace kavsar::sales_scripts
