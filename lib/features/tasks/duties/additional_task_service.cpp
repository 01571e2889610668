#include "features/tasks/duties/additional_task_service.h"

#include "core/api_client/envelope.h"
#include "core/api_client/api_client.h"
#include "toolkit/json/json.h"

namespace kavsar::tasks {

namespace {

using toolkit::json::toJsonString;

QCoro::Task<HttpResponse> sendDutyRequest(ApiClient& client, QByteArray method, QString path, QueryItems query = {},
                                          HttpBody body = {}) {
    QCoro::Task<std::optional<AccessToken>> reading = client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.query = std::move(query);
    request.body = std::move(body);
    request.setHeader("Authorization", "Bearer " + (token ? token->accessToken.toUtf8() : QByteArray()));
    if (!std::holds_alternative<std::monostate>(request.body))
        request.setHeader("Content-Type", "application/json");
    QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
    co_return co_await sending;
}

bool dutySucceeded(const HttpResponse& response) {
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* success = successIn(body);
    return response.status == 200 && success && success->is_bool() && success->as_bool();
}

const boost::json::value& dutyObject(const HttpResponse& response) {
    static const boost::json::value none;
    const boost::json::value* object = response.data.as_object().if_contains("object");
    return object ? *object : none;
}

std::optional<QString> messageOf(const boost::json::value& body) {
    const boost::json::object* object = body.if_object();
    const boost::json::value* message = object ? object->if_contains("message") : nullptr;
    if (!message || message->is_null())
        return std::nullopt;
    return toolkit::json::anyAsText(*message);
}

// A failure of the HTTP layer told as the server's message, else its own, else "Network error".
[[noreturn]] void handleError(const HttpFailure& failure) {
    if (failure.response()) {
        if (std::optional<QString> message = messageOf(failure.response()->data))
            throw BackendFailure(*message);
    }
    throw BackendFailure(failure.message().isEmpty() ? QStringLiteral("Network error") : failure.message());
}

// A write: true on success, else the answer's message or the operation's text.
QCoro::Task<bool> dutyWrite(ApiClient& client, QByteArray method, QString path, HttpBody body, const char* fallback) {
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> sending = sendDutyRequest(client, std::move(method), std::move(path), {}, std::move(body));
        response = co_await sending;
    } catch (const HttpFailure& failure) {
        handleError(failure);
    }
    if (dutySucceeded(response))
        co_return true;
    throw BackendFailure(messageOf(response.data).value_or(QString::fromLatin1(fallback)));
}

boost::json::object dutyBody(const QString& name, const QString& description, qint64 score) {
    return {{"name", toJsonString(name)},
            {"description", toJsonString(description)},
            {"score", static_cast<std::int64_t>(score)}};
}

}  // namespace

BackendFailure::BackendFailure(QString message) : m_message(std::move(message)), m_text(m_message.toStdString()) {}

AdditionalTaskService::AdditionalTaskService(ApiClient& client) : m_client(client) {}

QCoro::Task<AdditionalTaskResponse> AdditionalTaskService::fetchTasks(int page) {
    QCoro::Task<QString> readingId = m_client.userStorage().fetchBusinessID();
    const QString businessId = co_await readingId;
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> sending = sendDutyRequest(
            m_client, "GET", QStringLiteral("additional-task/by-business/") + pathSegment(businessId),
            {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("size"), QStringLiteral("10")}});
        response = co_await sending;
    } catch (const HttpFailure& failure) {
        handleError(failure);
    }
    if (!dutySucceeded(response))
        throw BackendFailure(QStringLiteral("Tasks could not be fetched"));
    co_return AdditionalTaskResponse::fromJson(dutyObject(response));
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
    QCoro::Task<bool> writing =
        dutyWrite(m_client, "DELETE", QStringLiteral("additional-task/") + pathSegment(id), {}, "Failed to delete task");
    co_return co_await writing;
}

QCoro::Task<TaskWithCountResponse> AdditionalTaskService::fetchTasksWithCount() {
    QCoro::Task<QString> readingId = m_client.userStorage().fetchBusinessID();
    const QString businessId = co_await readingId;
    QCoro::Task<HttpResponse> sending = sendDutyRequest(
        m_client, "GET", QStringLiteral("additional-task/with-count/") + pathSegment(businessId),
        {{QStringLiteral("page"), QStringLiteral("0")}, {QStringLiteral("size"), QStringLiteral("100")}});
    const HttpResponse response = co_await sending;
    if (!dutySucceeded(response))
        throw std::runtime_error("Failed to load tasks");
    co_return TaskWithCountResponse::fromJson(dutyObject(response));
}

QCoro::Task<QList<SimpleUser>> AdditionalTaskService::fetchAssignedUsers(QString taskId) {
    QCoro::Task<HttpResponse> sending =
        sendDutyRequest(m_client, "GET", QStringLiteral("additional-task/") + pathSegment(taskId) + QStringLiteral("/users"));
    const HttpResponse response = co_await sending;
    if (!dutySucceeded(response))
        co_return QList<SimpleUser>{};
    co_return toolkit::json::readList<SimpleUser>(dutyObject(response), "object");
}

QCoro::Task<bool> AdditionalTaskService::assignUser(QString taskId, QString userId) {
    try {
        QCoro::Task<HttpResponse> sending = sendDutyRequest(
            m_client, "POST",
            QStringLiteral("additional-task/") + pathSegment(taskId) + QStringLiteral("/assign/") + pathSegment(userId));
        const HttpResponse response = co_await sending;
        co_return dutySucceeded(response);
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<bool> AdditionalTaskService::unassignUser(QString taskId, QString userId) {
    try {
        QCoro::Task<HttpResponse> sending = sendDutyRequest(
            m_client, "DELETE",
            QStringLiteral("additional-task/") + pathSegment(taskId) + QStringLiteral("/unassign/") + pathSegment(userId));
        const HttpResponse response = co_await sending;
        co_return dutySucceeded(response);
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<QList<SimpleUser>> AdditionalTaskService::searchAllEmployees(QString query) {
    QCoro::Task<QString> readingId = m_client.userStorage().fetchBusinessID();
    const QString businessId = co_await readingId;
    QCoro::Task<HttpResponse> sending =
        sendDutyRequest(m_client, "GET", QStringLiteral("user/get-by-business/") + pathSegment(businessId));
    const HttpResponse response = co_await sending;
    if (!dutySucceeded(response))
        co_return QList<SimpleUser>{};
    const QList<SimpleUser> users = toolkit::json::readList<SimpleUser>(dutyObject(response), "object");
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
