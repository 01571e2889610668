#include "features/tasks/statuses/task_settings_service.h"

#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_words.h"
#include "toolkit/json/json.h"

namespace kavsar::tasks {

namespace {

using toolkit::json::toJsonString;

// A request of the settings: sent with the stored token (none sends nothing), a JSON body
// labelled as such.
ServerRequest settingsRequest(QByteArray method, QString path, boost::json::object body = {}) {
    ServerRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    if (!body.empty()) {
        request.body = boost::json::value(std::move(body));
        request.headers = {{"Content-Type", "application/json"}};
    }
    request.needsToken = true;
    return request;
}

// Sends and judges by `accepts`; a refusal is the action's phrase with the status. A 5xx or a
// page that is no answer fails as the layer says.
QCoro::Task<ServerAnswer> callSettings(ApiClient& client, ServerRequest request, Accepts accepts, const char* phrase) {
    accepts.otherAnswersRefuse = true;
    request.accepts = std::move(accepts);
    const QString action = QString::fromUtf8(phrase);
    request.refused = [action](const ServerRefusal& refusal) {
        throw TaskSettingsFailure(action + QString::number(refusal.status()));
    };
    QCoro::Task<ServerAnswer> calling = sendRequest(client, std::move(request));
    try {
        ServerAnswer answer = co_await calling;
        co_return answer;
    } catch (const NoStoredToken&) {
        throw TaskSettingsFailure(QStringLiteral("Token topilmadi"));
    }
}

// A list read: status 200, "success" true, and the answer's "object" read as a list of T.
template <typename T>
QCoro::Task<QList<T>> readList(ApiClient& client, QString path, const char* phrase) {
    QCoro::Task<ServerAnswer> calling =
        callSettings(client, settingsRequest("GET", std::move(path)), Accepts::successTrue(), phrase);
    const ServerAnswer answer = co_await calling;
    co_return answer.records<T>();
}

// A write: status 200, whatever the body says.
QCoro::Task<void> write(ApiClient& client, ServerRequest request, const char* phrase) {
    QCoro::Task<ServerAnswer> calling = callSettings(client, std::move(request), Accepts::statusOnly(), phrase);
    co_await calling;
}

}  // namespace

QCoro::Task<QList<TaskStatus>> fetchTaskStatuses(QString branchId, ApiClient& client) {
    return readList<TaskStatus>(client, QStringLiteral("task/status/get-by-branchId/") + pathSegment(branchId),
                                "Vazifa statuslarini olishda xatolik: ");
}

QCoro::Task<void> addTaskStatus(QString name, QString color, QString branchId, bool aBoolean, ApiClient& client) {
    boost::json::object body;
    body["name"] = toJsonString(name);
    body["color"] = toJsonString(color);
    body["branchId"] = toJsonString(branchId);
    body["aBoolean"] = aBoolean;
    return write(client, settingsRequest("POST", QStringLiteral("task/status"), std::move(body)),
                 "Vazifa statusini qo‘shishda xatolik: ");
}

QCoro::Task<void> editTaskStatus(QString statusId, QString branchId, QString name, QString color, bool aBoolean,
                                 qint64 rowNumber, ApiClient& client) {
    boost::json::object body;
    body["name"] = toJsonString(name);
    body["color"] = toJsonString(color);
    body["aBoolean"] = aBoolean;
    body["rowNumber"] = static_cast<std::int64_t>(rowNumber);
    const QString path =
        QStringLiteral("task/status/") + pathSegment(statusId) + QLatin1Char('/') + pathSegment(branchId);
    return write(client, settingsRequest("PUT", path, std::move(body)), "Vazifa statusini tahrirlashda xatolik: ");
}

QCoro::Task<void> deleteTaskStatus(QString statusId, ApiClient& client) {
    return write(client, settingsRequest("DELETE", QStringLiteral("task/status/") + pathSegment(statusId)),
                 "Vazifa statusini o‘chirishda xatolik: ");
}

QCoro::Task<QList<TaskType>> fetchTaskTypes(QString branchId, ApiClient& client) {
    return readList<TaskType>(client, QStringLiteral("task/type/get-by-branch/") + pathSegment(branchId),
                              "Vazifa turlarini olishda xatolik: ");
}

QCoro::Task<void> addTaskType(QString name, QString branchId, ApiClient& client) {
    boost::json::object body;
    body["name"] = toJsonString(name);
    body["branchId"] = toJsonString(branchId);
    return write(client, settingsRequest("POST", QStringLiteral("task/type"), std::move(body)),
                 "Vazifa turini qo‘shishda xatolik: ");
}

QCoro::Task<void> editTaskType(QString typeId, QString name, ApiClient& client) {
    boost::json::object body;
    body["name"] = toJsonString(name);
    return write(client, settingsRequest("PUT", QStringLiteral("task/type/") + pathSegment(typeId), std::move(body)),
                 "Vazifa turini tahrirlashda xatolik: ");
}

QCoro::Task<void> deleteTaskType(QString typeId, ApiClient& client) {
    return write(client, settingsRequest("DELETE", QStringLiteral("task/type/") + pathSegment(typeId)),
                 "Vazifa turini o‘chirishda xatolik: ");
}

QString taskFailureText(std::exception_ptr error, const Tr& tr) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const TaskSettingsFailure& own) {
        return own.message();
    } catch (...) {
    }
    return shownReason(error, tr);
}

}  // namespace kavsar::tasks
