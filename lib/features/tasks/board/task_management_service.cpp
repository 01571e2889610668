#include "features/tasks/board/task_management_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcTaskBoardService, "kavsar.tasks.board")

QCoro::Task<HttpResponse> sendBoardRequest(ApiClient& client, HttpRequest request) {
    QCoro::Task<std::optional<AccessToken>> reading = client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    request.setHeader("Authorization", "Bearer " + (token ? token->accessToken.toUtf8() : QByteArray()));
    QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
    co_return co_await sending;
}

const boost::json::value* objectOf(const HttpResponse& response) {
    const boost::json::object* body = response.data.if_object();
    return body ? body->if_contains("object") : nullptr;
}

bool succeeded(const HttpResponse& response) {
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* success = successIn(body);
    return success && success->is_bool() && success->as_bool();
}

QList<boost::json::object> objectsIn(const boost::json::array& array) {
    QList<boost::json::object> objects;
    objects.reserve(static_cast<qsizetype>(array.size()));
    for (const boost::json::value& element : array) {
        if (const boost::json::object* object = element.if_object())
            objects.append(*object);
    }
    return objects;
}

// The board's lists: only a 200 carries one (an error answer's body is no list); no "object" is
// an empty list.
QCoro::Task<QList<boost::json::object>> readObjectList(ApiClient& client, QString path) {
    QCoro::Task<ServerAnswer> calling =
        callServerWithToken(client, apiRequest("GET", std::move(path)), Accepts::envelope());
    const ServerAnswer answer = co_await calling;
    co_return answer.objectElements();
}

}  // namespace

TaskBoardFailure::TaskBoardFailure(QString message)
    : m_message(std::move(message)), m_text(QStringLiteral("Exception: %1").arg(m_message).toStdString()) {}

TaskManagementService::TaskManagementService(ApiClient& client) : m_client(client) {}

QCoro::Task<QList<boost::json::object>> TaskManagementService::getBranches() {
    QCoro::Task<QList<BranchModel>> reading = m_client.userStorage().fetchBranches();
    const QList<BranchModel> branches = co_await reading;
    QList<boost::json::object> entries;
    for (const BranchModel& branch : branches)
        entries.append(boost::json::object{{"id", toolkit::json::toJsonString(branch.id)},
                                           {"name", toolkit::json::toJsonString(branch.name)}});
    co_return entries;
}

QCoro::Task<QList<boost::json::object>> TaskManagementService::getStatuses(QString branchId) {
    QCoro::Task<QList<boost::json::object>> reading =
        readObjectList(m_client, QStringLiteral("task/status/get-by-branchId/") + pathSegment(branchId));
    co_return co_await reading;
}

QCoro::Task<QList<boost::json::object>> TaskManagementService::getTypes(QString branchId) {
    QCoro::Task<QList<boost::json::object>> reading =
        readObjectList(m_client, QStringLiteral("task/type/get-by-branch/") + pathSegment(branchId));
    co_return co_await reading;
}

QCoro::Task<QList<boost::json::object>> TaskManagementService::getUsers(QString branchId) {
    QCoro::Task<QList<boost::json::object>> reading =
        readObjectList(m_client, QStringLiteral("user/get-by-branchId/") + pathSegment(branchId));
    co_return co_await reading;
}

QCoro::Task<QList<boost::json::object>> TaskManagementService::getTasks(QString branchId,
                                                                        std::optional<QString> statusId,
                                                                        std::optional<QString> typeId,
                                                                        std::optional<QString> userId) {
    QCoro::Task<std::optional<UserModel>> readingUser = m_client.userStorage().getCurrentUser();
    const std::optional<UserModel> user = co_await readingUser;
    QStringList codes;
    QString roleName;
    if (user) {
        codes = user->role.permissions;
        roleName = user->role.name;
    }
    const bool all = roleName.toLower() == u"admin" || codes.contains(QStringLiteral("GET_TASK"));
    const bool own = !all && codes.contains(QStringLiteral("GET_OWN_TASK")) && user && !user->id.isEmpty();
    if (!all && !own)
        throw TaskBoardFailure(QStringLiteral("❌ Foydalanuvchida tasklarni ko‘rish ruxsati yo‘q!"));
    QueryItems query{{QStringLiteral("page"), QStringLiteral("0")},
                     {QStringLiteral("size"), QStringLiteral("20")},
                     {QStringLiteral("branchId"), branchId}};
    if (own)
        query.append({QStringLiteral("userId"), user->id});
    if (statusId)
        query.append({QStringLiteral("statusId"), *statusId});
    if (typeId)
        query.append({QStringLiteral("typeId"), *typeId});
    if (all && userId)
        query.append({QStringLiteral("userId"), *userId});
    HttpRequest request = apiRequest(
        "GET", all ? QStringLiteral("task/get-all-flat") : QStringLiteral("task/get-own-flat"), std::move(query));
    request.setHeader("Accept", "application/json");
    QCoro::Task<ServerAnswer> calling = callServerWithToken(m_client, std::move(request), Accepts::envelope());
    const ServerAnswer answer = co_await calling;
    co_return objectsIn(answer.objectArray());
}

QCoro::Task<void> TaskManagementService::changeStatus(QString taskId, QString statusId) {
    const QString path = QStringLiteral("task/edit/") + pathSegment(taskId) + QLatin1Char('/') + pathSegment(statusId);
    // The answer's body is not read, but a refusal (403) or a proxy's page moved nothing.
    QCoro::Task<ServerAnswer> calling =
        callServerWithToken(m_client, apiRequest("PUT", path), Accepts::anySuccessStatus());
    co_await calling;
}

QCoro::Task<std::optional<boost::json::object>> TaskManagementService::getTaskById(QString taskId) {
    QCoro::Task<HttpResponse> sending =
        sendBoardRequest(m_client, apiRequest("GET", QStringLiteral("task/") + pathSegment(taskId)));
    HttpResponse response = co_await sending;
    const boost::json::value* object = objectOf(response);
    if (!succeeded(response) || !object || !object->is_object()) {
        qCInfo(lcTaskBoardService) << "no task detail for" << taskId << "status" << response.status;
        co_return std::nullopt;
    }
    co_return takeTaskDetail(response.data);
}

QCoro::Task<void> TaskManagementService::deleteTask(QString taskId) {
    HttpRequest request = apiRequest("DELETE", QStringLiteral("task/") + pathSegment(taskId));
    request.setHeader("Accept", "application/json");
    request.responseType = ResponseType::Text;
    QCoro::Task<HttpResponse> sending = sendBoardRequest(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    boost::json::value parsed;
    try {
        parsed = toolkit::json::parse(response.raw);
    } catch (const std::exception&) {
        throw TaskBoardFailure(QStringLiteral("Task o‘chirilmadi"));
    }
    const boost::json::object* body = parsed.if_object();
    const boost::json::value* success = successIn(body);
    if (success && success->is_bool() && success->as_bool())
        co_return;
    const boost::json::value* message = body ? body->if_contains("message") : nullptr;
    throw TaskBoardFailure(message && !message->is_null() ? toolkit::json::anyAsText(*message)
                                                          : QStringLiteral("Task o‘chirilmadi"));
}

std::optional<boost::json::object> takeTaskDetail(boost::json::value& answer) {
    boost::json::object* body = answer.if_object();
    boost::json::value* object = body ? body->if_contains("object") : nullptr;
    if (!object || !object->is_object())
        return std::nullopt;
    // Moved, not copied: a detail carries its files inline and may be tens of megabytes.
    return std::move(object->get_object());
}

QString taskIdText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return toolkit::json::anyAsText(*value);
}

}  // namespace kavsar::tasks
