#pragma once

#include "features/tasks/models/task_failure.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>
#include <string>

namespace kavsar {
class ApiClient;
}

namespace kavsar::tasks {

// A failure of the task board's own: no right to see tasks, a list that is not a list, a task
// the server would not delete. Shown as "Exception: " and the message.
class TaskBoardFailure : public TaskFailure {
public:
    explicit TaskBoardFailure(QString message);
};

// The board's requests. Each carries the signed-in user's bearer token and is judged by the
// server-call layer: a transport failure or a fault of the server fails the operation.
class TaskManagementService {
public:
    explicit TaskManagementService(ApiClient& client);

    // The signed-in user's branches as {"id", "name"}, in stored order.
    QCoro::Task<QList<boost::json::object>> getBranches();
    // The answers' "object" lists, elements as they came; empty when "object" is absent.
    QCoro::Task<QList<boost::json::object>> getStatuses(QString branchId);
    QCoro::Task<QList<boost::json::object>> getTypes(QString branchId);
    QCoro::Task<QList<boost::json::object>> getUsers(QString branchId);
    // The first page (20) of the branch's tasks the user may see: all of them for an admin or
    // GET_TASK, their own for GET_OWN_TASK (the employee filter is then the user), otherwise
    // a failure before anything is sent.
    QCoro::Task<QList<boost::json::object>> getTasks(QString branchId, std::optional<QString> statusId = std::nullopt,
                                                     std::optional<QString> typeId = std::nullopt,
                                                     std::optional<QString> userId = std::nullopt);
    // Any 2xx counts as done; a refusal (403) moved nothing.
    QCoro::Task<void> changeStatus(QString taskId, QString statusId);
    // The task detail record when the answer's "success" is true; none for a refusal.
    QCoro::Task<std::optional<boost::json::object>> getTaskById(QString taskId);
    // Done when a 2xx says "success": true; a refusal fails with the server's message, else
    // "Task o‘chirilmadi", as does a 2xx that is no answer of the server.
    QCoro::Task<void> deleteTask(QString taskId);

private:
    ApiClient& m_client;
};

// Any JSON value's text form, empty for none: ids come as numbers from some servers.
QString taskIdText(const boost::json::object& object, std::string_view key);

}  // namespace kavsar::tasks
