#include "features/learning/adaptation/adaptation_task_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/http/api_path.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/learning_http.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::learning {

namespace {

const QString kAdaptationNoToken = QStringLiteral("Token topilmadi");

// A status the call does not take fails with `phrase` and the status; a "success" of false on
// one it takes, with the server's message or "Server xatoligi".
LearningRefusal refusedWith(QString phrase, QList<int> statuses) {
    return [phrase = std::move(phrase), statuses = std::move(statuses)](const ServerRefusal& refusal) {
        if (!statuses.contains(refusal.status()))
            return LearningError(phrase, QString::number(refusal.status()));
        if (const std::optional<QString> said = refusal.serverMessage())
            return LearningError(QString(), *said);
        return LearningError(QStringLiteral("Server xatoligi"));
    };
}

QCoro::Task<ServerAnswer> callAdaptation(ApiClient& client, HttpRequest request, QString phrase, QList<int> statuses) {
    Accepts accepts = Accepts::json(statuses);
    accepts.success = Accepts::Success::FalseRefuses;
    auto calling = callLearningSigned(client, kAdaptationNoToken, std::move(request),
                                      refusedWith(std::move(phrase), statuses), std::move(accepts));
    ServerAnswer answer = co_await calling;
    co_return answer;
}

// The payload of an answer: "object" when the envelope has one, else "data", else the body.
const boost::json::value& unwrapped(const ServerAnswer& answer) {
    const boost::json::object* body = answer.body().if_object();
    if (!body)
        return answer.body();
    if (const boost::json::value* payload = objectIn(body))
        return *payload;
    if (const boost::json::value* payload = body->if_contains("data"))
        return *payload;
    return answer.body();
}

}  // namespace

QCoro::Task<QList<AdaptationTaskDto>> AdaptationApiService::getTasks(QString businessId,
                                                                     std::optional<QString> positionId) {
    QueryItems query;
    if (positionId && !positionId->isEmpty())
        query.append({QStringLiteral("positionId"), *positionId});
    HttpRequest request = apiRequest("GET", QStringLiteral("adaptation-task/") + pathSegment(businessId), query);
    auto sending = callAdaptation(m_client, std::move(request),
                                  QStringLiteral("Adaptatsiya vazifalarini olishda xatolik: "), {200});
    const ServerAnswer answer = co_await sending;
    const boost::json::value& list = unwrapped(answer);
    if (list.is_null())
        co_return QList<AdaptationTaskDto>{};
    co_return answer.read([&list] { return toolkit::json::readList<AdaptationTaskDto>(list, "tasks"); });
}

QCoro::Task<AdaptationTaskDto> AdaptationApiService::saveTask(AdaptationTaskDto task) {
    HttpRequest request = apiRequest("POST", QStringLiteral("adaptation-task"), {}, boost::json::value(task.toJson()));
    auto sending =
        callAdaptation(m_client, std::move(request), QStringLiteral("Vazifani saqlashda xatolik: "), {200, 201});
    const ServerAnswer answer = co_await sending;
    const boost::json::value& saved = unwrapped(answer);
    if (!saved.is_object())
        throw LearningError(QStringLiteral("Vazifani saqlashda xatolik: "), QString::number(answer.status()));
    co_return answer.read([&saved] { return AdaptationTaskDto::fromJson(saved); });
}

QCoro::Task<void> AdaptationApiService::deleteTask(QString taskId) {
    HttpRequest request = apiRequest("DELETE", QStringLiteral("adaptation-task/") + pathSegment(taskId));
    auto sending =
        callAdaptation(m_client, std::move(request), QStringLiteral("Vazifani o'chirishda xatolik: "), {200, 204});
    try {
        co_await sending;
    } catch (const ServerFault& fault) {
        // The error answer's own message is the failure; without one the fault is worded as any.
        if (fault.serverMessage())
            throw LearningError(QString(), *fault.serverMessage());
        throw;
    }
}

}  // namespace kavsar::learning
