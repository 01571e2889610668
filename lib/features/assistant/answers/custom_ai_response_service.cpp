#include "features/assistant/answers/custom_ai_response_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::assistant {

namespace {

std::optional<QString> nullWhenEmpty(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

}  // namespace

QCoro::Task<CustomAIResponses> CustomAIResponseService::fetchCustomResponses(QString language) {
    auto fetching = fetch(QStringLiteral("custom-ai-response"), language);
    CustomAIResponses list = co_await std::move(fetching);
    co_return list;
}

QCoro::Task<CustomAIResponses> CustomAIResponseService::getCustomResponses(QString language) {
    auto fetching = fetch(QStringLiteral("custom-ai-response/"), language);
    CustomAIResponses list = co_await std::move(fetching);
    co_return list;
}

QCoro::Task<CustomAIResponses> CustomAIResponseService::fetch(QString path, QString language) {
    HttpRequest request;
    request.method = "GET";
    request.path = path;
    request.setHeader("Accept-Language", language.toUtf8());
    // An error answer is no list, whatever its body holds.
    auto calling = callServer(m_client, std::move(request), Accepts::json());
    const ServerAnswer answer = co_await calling;
    co_return answer.read([&answer] { return customResponsesFromJson(answer.body()); });
}

boost::json::object CustomAIResponseService::saveBody(const CustomAIResponseDraft& draft, const QString& businessId) {
    boost::json::object body;
    toolkit::json::put(body, "question", draft.question.trimmed());
    toolkit::json::put(body, "answer", draft.answer.trimmed());
    toolkit::json::put(body, "businessId", businessId);
    toolkit::json::put(body, "actionType", nullWhenEmpty(draft.actionType));
    toolkit::json::put(body, "actionTarget", nullWhenEmpty(draft.actionTarget));
    toolkit::json::put(body, "keywords", nullWhenEmpty(draft.keywords));
    return body;
}

QCoro::Task<void> CustomAIResponseService::save(std::optional<QString> id, CustomAIResponseDraft draft,
                                                QString businessId) {
    HttpRequest request;
    request.method = id ? "PUT" : "POST";
    request.path = id ? QStringLiteral("custom-ai-response/") + pathSegment(*id) : QStringLiteral("custom-ai-response");
    request.body = boost::json::value(saveBody(draft, businessId));
    // Only a 2xx stored the answer; a refusal (400, 403) or a proxy's page did not.
    auto calling = callServer(m_client, std::move(request), Accepts::anySuccessStatus());
    co_await calling;
}

QCoro::Task<int> CustomAIResponseService::remove(QString id) {
    HttpRequest request;
    request.method = "DELETE";
    request.path = QStringLiteral("custom-ai-response/") + pathSegment(id);
    request.setHeader("Content-Type", "application/json");
    request.setHeader("Accept", "application/json");
    auto sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    co_return std::move(response.status);
}

QCoro::Task<std::optional<QString>> CustomAIResponseService::findAnswer(QString businessId, QString input,
                                                                        QString language) {
    HttpRequest request;
    request.method = "GET";
    request.path = QStringLiteral("custom-ai-response/find-answer");
    request.query = {{QStringLiteral("businessId"), businessId}, {QStringLiteral("input"), input}};
    request.setHeader("Accept-Language", language.toUtf8());
    request.responseType = ResponseType::Text;
    auto sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    // A refusal's body is an error page or message, never a template to fill.
    if (response.status != 200)
        co_return std::nullopt;
    co_return QString::fromUtf8(response.raw);
}

}  // namespace kavsar::assistant
