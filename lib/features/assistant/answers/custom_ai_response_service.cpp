#include "features/assistant/answers/custom_ai_response_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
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
    // An error answer is no list, whatever its body holds.
    ServerRequest request = ServerRequest::get(std::move(path), {}, Accepts::json());
    request.headers = {{"Accept-Language", language.toUtf8()}};
    auto calling = sendRequest(m_client, std::move(request));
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

QCoro::Task<void> CustomAIResponseService::save(std::optional<QString> id, CustomAIResponseDraft draft) {
    // Only a 2xx stored the answer; a refusal (400, 403) or a proxy's page did not.
    const boost::json::value body(saveBody(draft, kBusinessIdSlot));
    ServerRequest request =
        id ? ServerRequest::put(QStringLiteral("custom-ai-response/") + pathSegment(*id), body,
                                Accepts::anySuccessStatus())
           : ServerRequest::post(QStringLiteral("custom-ai-response"), body, Accepts::anySuccessStatus());
    auto calling = sendRequest(m_client, std::move(request));
    co_await calling;
}

QCoro::Task<void> CustomAIResponseService::remove(QString id) {
    Accepts accepts = Accepts::statusOnly({204});
    accepts.otherAnswersRefuse = true;
    ServerRequest request = ServerRequest::remove(QStringLiteral("custom-ai-response/") + pathSegment(id), {}, accepts);
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    request.needsToken = true;
    auto sending = sendRequest(m_client, std::move(request));
    co_await sending;
}

QCoro::Task<std::optional<QString>> CustomAIResponseService::findAnswer(QString businessId, QString input,
                                                                        QString language) {
    // A refusal's body is an error page or message, never a template to fill.
    ServerRequest request = ServerRequest::get(
        QStringLiteral("custom-ai-response/find-answer"),
        {{QStringLiteral("businessId"), businessId}, {QStringLiteral("input"), input}}, Accepts::statusOnly());
    request.headers = {{"Accept-Language", language.toUtf8()}};
    request.responseType = ResponseType::Text;
    auto sending = sendForAnswer(m_client, std::move(request));
    const std::optional<ServerAnswer> answer = co_await sending;
    if (!answer)
        co_return std::nullopt;
    co_return QString::fromUtf8(answer->response().raw);
}

}  // namespace kavsar::assistant
