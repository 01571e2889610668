#include "features/learning/adaptation/adaptation_task_service.h"

#include "core/api_client/envelope.h"
#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/learning_http.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::learning {

namespace {

const QString kAdaptationNoToken = QStringLiteral("Token topilmadi");

// The payload of an answer: a refusal ({"success": false}) throws, else "object", else
// "data", else the body itself.
const boost::json::value& unwrapped(const HttpResponse& response) {
    const boost::json::value& body = response.data;
    const boost::json::object* object = body.if_object();
    if (!object)
        return body;
    if (const boost::json::value* success = successIn(object); success && success->is_bool() && !success->get_bool()) {
        const boost::json::value* message = object->if_contains("message");
        throw LearningError(message && !message->is_null() ? toolkit::json::anyAsText(*message)
                                                           : QStringLiteral("Server xatoligi"));
    }
    if (const boost::json::value* payload = object->if_contains("object"))
        return *payload;
    if (const boost::json::value* payload = object->if_contains("data"))
        return *payload;
    return body;
}

}  // namespace

QCoro::Task<QList<AdaptationTaskDto>> AdaptationApiService::getTasks(QString businessId,
                                                                     std::optional<QString> positionId) {
    auto checking = requireToken(m_client, kAdaptationNoToken);
    co_await checking;
    QueryItems query;
    if (positionId && !positionId->isEmpty())
        query.append({QStringLiteral("positionId"), *positionId});
    HttpRequest request = apiRequest("GET", QStringLiteral("adaptation-task/") + pathSegment(businessId), query);
    auto sending = send(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    if (response.status != 200)
        throw LearningError(QStringLiteral("Adaptatsiya vazifalarini olishda xatolik: ") +
                            QString::number(response.status));
    const boost::json::value& list = unwrapped(response);
    if (list.is_null())
        co_return QList<AdaptationTaskDto>{};
    co_return toolkit::json::readList<AdaptationTaskDto>(list, "object");
}

QCoro::Task<AdaptationTaskDto> AdaptationApiService::saveTask(AdaptationTaskDto task) {
    auto checking = requireToken(m_client, kAdaptationNoToken);
    co_await checking;
    HttpRequest request =
        apiRequest("POST", QStringLiteral("adaptation-task"), {}, boost::json::value(task.toJson()));
    auto sending = send(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    if (response.status != 200 && response.status != 201)
        throw LearningError(QStringLiteral("Vazifani saqlashda xatolik: ") + QString::number(response.status));
    const boost::json::value& saved = unwrapped(response);
    if (!saved.is_object())
        throw LearningError(QStringLiteral("Vazifani saqlashda xatolik: ") + QString::number(response.status));
    co_return AdaptationTaskDto::fromJson(saved);
}

QCoro::Task<void> AdaptationApiService::deleteTask(QString taskId) {
    auto checking = requireToken(m_client, kAdaptationNoToken);
    co_await checking;
    HttpResponse response;
    try {
        HttpRequest request = apiRequest("DELETE", QStringLiteral("adaptation-task/") + pathSegment(taskId));
        auto sending = send(m_client, std::move(request));
        response = co_await sending;
    } catch (const HttpFailure& failure) {
        const boost::json::object* body = failure.response() ? failure.response()->data.if_object() : nullptr;
        const boost::json::value* message = body ? body->if_contains("message") : nullptr;
        if (message && !message->is_null())
            throw LearningError(toolkit::json::anyAsText(*message));
        throw LearningError(failure.message().isEmpty() ? QStringLiteral("Network xatoligi") : failure.message());
    }
    if (response.status != 200 && response.status != 204)
        throw LearningError(QStringLiteral("Vazifani o'chirishda xatolik: ") + QString::number(response.status));
    unwrapped(response);
}

}  // namespace kavsar::learning
