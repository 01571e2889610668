#pragma once

#include "core/page_fwd.h"
#include "features/assistant/answers/custom_ai_response_model.h"

#include <QCoroTask>
#include <QString>

namespace kavsar::assistant {

// What the editor saves: the five fields as typed; they are trimmed, and an empty action or
// keyword list is sent as null.
struct CustomAIResponseDraft {
    QString question;
    QString answer;
    QString actionType;
    QString actionTarget;
    QString keywords;
};

// The business's custom answers on the server, through the shared client's connection (its
// base address, time-outs and bearer token).
class CustomAIResponseService {
public:
    explicit CustomAIResponseService(ApiClient& client) : m_client(client) {}

    // GET "custom-ai-response" (the chat) or "custom-ai-response/" (the editor), in
    // `language`. A body that is not an array of answers fails.
    QCoro::Task<CustomAIResponses> fetchCustomResponses(QString language);
    QCoro::Task<CustomAIResponses> getCustomResponses(QString language);

    // POST "custom-ai-response", or PUT "custom-ai-response/" + id, for the signed-in business;
    // only a 2xx stored it.
    QCoro::Task<void> save(std::optional<QString> id, CustomAIResponseDraft draft);
    // DELETE "custom-ai-response/" + id, signed with the stored token (NoStoredToken without
    // one); only a 204 deleted it, any other answer below 500 is a refusal.
    QCoro::Task<void> remove(QString id);

    // The JSON body of a save, keys in the server's order.
    static boost::json::object saveBody(const CustomAIResponseDraft& draft, const QString& businessId);

    // GET "custom-ai-response/find-answer" with businessId and input, read as text; none
    // unless the server answered 200.
    QCoro::Task<std::optional<QString>> findAnswer(QString businessId, QString input, QString language);

private:
    QCoro::Task<CustomAIResponses> fetch(QString path, QString language);

    ApiClient& m_client;
};

}  // namespace kavsar::assistant
