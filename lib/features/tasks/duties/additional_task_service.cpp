#include "features/tasks/duties/additional_task_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "features/tasks/models/task_requests.h"
#include "toolkit/json/json.h"

namespace kavsar::tasks {

namespace {

using toolkit::json::toJsonString;

// Status 200 and "success" true; another answer below 500 is a refusal.
Accepts dutyAccepts() {
    Accepts accepts = Accepts::successTrue();
    accepts.otherAnswersRefuse = true;
    return accepts;
}

// The accepted answer. A refusal, or a server error that says why, is a BackendFailure with
// the server's message, else `fallback`; a failure with no words of the server passes as the
// layer tells it.
QCoro::Task<ServerAnswer> callDuty(ApiClient& client, HttpRequest request, QString fallback) {
    QCoro::Task<ServerAnswer> calling = callServerWithToken(client, std::move(request), dutyAccepts());
    try {
        ServerAnswer answer = co_await calling;
        co_return answer;
    } catch (const ServerRefusal& refusal) {
        throw BackendFailure(refusal.serverMessage().value_or(fallback));
    } catch (const ServerFault& fault) {
        if (fault.serverMessage())
            throw BackendFailure(*fault.serverMessage());
        throw;
    }
}

// Page `page` of `size` of what `path` lists for the signed-in business.
template <typename Page>
QCoro::Task<Page> businessPage(ApiClient& client, QString path, QString page, QString size, QString fallback) {
    QCoro::Task<QString> readingId = client.userStorage().fetchBusinessID();
    const QString businessId = co_await readingId;
    QCoro::Task<ServerAnswer> calling =
        callDuty(client,
                 jsonApiRequest("GET", path + pathSegment(businessId),
                                {{QStringLiteral("page"), page}, {QStringLiteral("size"), size}}),
                 fallback);
    const ServerAnswer answer = co_await calling;
    co_return answer.record<Page>();
}

// A write: true once accepted.
QCoro::Task<bool> dutyWrite(ApiClient& client, QByteArray method, QString path, HttpBody body, const char* fallback) {
    QCoro::Task<ServerAnswer> calling = callDuty(
        client, jsonApiRequest(std::move(method), std::move(path), {}, std::move(body)), QString::fromLatin1(fallback));
    co_await calling;
    co_return true;
}

// A read whose Part takes any failure for "nothing": the accepted answer, else none.
QCoro::Task<std::optional<ServerAnswer>> dutyReadOrNothing(ApiClient& client, HttpRequest request) {
    QCoro::Task<ServerAnswer> calling = callServerWithToken(client, std::move(request), dutyAccepts());
    try {
        ServerAnswer answer = co_await calling;
        co_return answer;
    } catch (const ServerRefusal&) {
    } catch (const ServerFault&) {
    }
    co_return std::nullopt;
}

boost::json::object dutyBody(const QString& name, const QString& description, qint64 score) {
    return {{"name", toJsonString(name)},
            {"description", toJsonString(description)},
            {"score", static_cast<std::int64_t>(score)}};
}

// An employee given to or taken from a duty: true once accepted, false for any failure.
QCoro::Task<bool> dutyAssignment(ApiClient& client, QByteArray method, QString action, QString taskId, QString userId) {
    try {
        QCoro::Task<std::optional<ServerAnswer>> calling = dutyReadOrNothing(
            client, jsonApiRequest(std::move(method), QStringLiteral("additional-task/") + pathSegment(taskId) +
                                                          action + pathSegment(userId)));
        const std::optional<ServerAnswer> answer = co_await calling;
        co_return answer.has_value();
    } catch (const std::exception&) {
        co_return false;
    }
}

}  // namespace

AdditionalTaskService::AdditionalTaskService(ApiClient& client) : m_client(client) {}

QCoro::Task<AdditionalTaskResponse> AdditionalTaskService::fetchTasks(int page) {
    return businessPage<AdditionalTaskResponse>(m_client, QStringLiteral("additional-task/by-business/"),
                                                QString::number(page), QStringLiteral("10"),
                                                QStringLiteral("Tasks could not be fetched"));
}

QCoro::Task<bool> AdditionalTaskService::createTask(QString name, QString description, qint64 score) {
    QCoro::Task<QString> readingId = m_client.userStorage().fetchBusinessID();
    const QString businessId = co_await readingId;
    boost::json::object body = dutyBody(name, description, score);
    body["businessId"] = toJsonString(businessId);
    QCoro::Task<bool> writing =
        dutyWrite(m_client, "POST", QStringLiteral("additional-task"), std::move(body), "Failed to create task");
    co_return co_await writing;
}

QCoro::Task<bool> AdditionalTaskService::editTask(QString id, QString name, QString description, qint64 score) {
    QCoro::Task<bool> writing = dutyWrite(m_client, "PUT", QStringLiteral("additional-task/") + pathSegment(id),
                                          dutyBody(name, description, score), "Failed to edit task");
    co_return co_await writing;
}

QCoro::Task<bool> AdditionalTaskService::deleteTask(QString id) {
    QCoro::Task<bool> writing = dutyWrite(m_client, "DELETE", QStringLiteral("additional-task/") + pathSegment(id), {},
                                          "Failed to delete task");
    co_return co_await writing;
}

QCoro::Task<TaskWithCountResponse> AdditionalTaskService::fetchTasksWithCount() {
    return businessPage<TaskWithCountResponse>(m_client, QStringLiteral("additional-task/with-count/"),
                                               QStringLiteral("0"), QStringLiteral("100"),
                                               QStringLiteral("Failed to load tasks"));
}

QCoro::Task<QList<SimpleUser>> AdditionalTaskService::fetchAssignedUsers(QString taskId) {
    QCoro::Task<std::optional<ServerAnswer>> reading = dutyReadOrNothing(
        m_client,
        jsonApiRequest("GET", QStringLiteral("additional-task/") + pathSegment(taskId) + QStringLiteral("/users")));
    const std::optional<ServerAnswer> answer = co_await reading;
    if (!answer)
        co_return QList<SimpleUser>{};
    co_return answer->records<SimpleUser>();
}

QCoro::Task<bool> AdditionalTaskService::assignUser(QString taskId, QString userId) {
    QCoro::Task<bool> changing = dutyAssignment(m_client, "POST", QStringLiteral("/assign/"), taskId, userId);
    co_return co_await changing;
}

QCoro::Task<bool> AdditionalTaskService::unassignUser(QString taskId, QString userId) {
    QCoro::Task<bool> changing = dutyAssignment(m_client, "DELETE", QStringLiteral("/unassign/"), taskId, userId);
    co_return co_await changing;
}

QCoro::Task<QList<SimpleUser>> AdditionalTaskService::searchAllEmployees(QString query) {
    QCoro::Task<QString> readingId = m_client.userStorage().fetchBusinessID();
    const QString businessId = co_await readingId;
    QCoro::Task<std::optional<ServerAnswer>> reading = dutyReadOrNothing(
        m_client, jsonApiRequest("GET", QStringLiteral("user/get-by-business/") + pathSegment(businessId)));
    const std::optional<ServerAnswer> answer = co_await reading;
    if (!answer)
        co_return QList<SimpleUser>{};
    const QList<SimpleUser> users = answer->records<SimpleUser>();
    if (query.isEmpty())
        co_return users;
    const QString wanted = query.toLower();
    QList<SimpleUser> found;
    for (const SimpleUser& user : users) {
        if (user.firstName.toLower().contains(wanted) || user.lastName.toLower().contains(wanted))
            found.append(user);
    }
    co_return found;
}

}  // namespace kavsar::tasks
