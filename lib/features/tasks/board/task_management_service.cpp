#include "features/tasks/board/task_management_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcTaskBoardService, "kavsar.tasks.board")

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
    : TaskFailure(message, QStringLiteral("Exception: %1").arg(message).toStdString()) {}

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
    QCoro::Task<ServerAnswer> calling = callServerWithToken(
        m_client, apiRequest("GET", QStringLiteral("task/") + pathSegment(taskId)), Accepts::successTrue());
    std::optional<ServerAnswer> answer;
    try {
        answer = co_await calling;
    } catch (const ServerRefusal& refusal) {
        qCInfo(lcTaskBoardService).noquote() << "no task detail for" << taskId << refusal.what();
        co_return std::nullopt;
    }
    // Moved, not copied: a detail carries its files inline and may be tens of megabytes.
    boost::json::value object = answer->takeObject();
    if (!object.is_object()) {
        qCInfo(lcTaskBoardService) << "no task detail for" << taskId << "in the answer";
        co_return std::nullopt;
    }
    boost::json::object detail = std::move(object.get_object());
    co_return detail;
}

QCoro::Task<void> TaskManagementService::deleteTask(QString taskId) {
    const QString fallback = QStringLiteral("Task o‘chirilmadi");
    HttpRequest request = apiRequest("DELETE", QStringLiteral("task/") + pathSegment(taskId));
    request.setHeader("Accept", "application/json");
    // Only a "success": true deleted the task; a refusal is told by the server's message.
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Json;
    accepts.success = Accepts::Success::MustBeTrue;
    QCoro::Task<ServerAnswer> calling = callServerWithToken(m_client, std::move(request), std::move(accepts));
    try {
        co_await calling;
    } catch (const ServerRefusal& refusal) {
        throw TaskBoardFailure(refusal.serverMessage().value_or(fallback));
    } catch (const ServerFault& fault) {
        // A 2xx that does not read as the server's answer deleted nothing the board can tell.
        if (fault.statusCode())
            throw;
        qCWarning(lcTaskBoardService).noquote() << fault.what();
        throw TaskBoardFailure(fallback);
    }
}

QString taskIdText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return toolkit::json::anyAsText(*value);
}

}  // namespace kavsar::tasks
