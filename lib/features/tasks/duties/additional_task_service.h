#pragma once

#include "features/tasks/models/additional_task.h"
#include "features/tasks/models/task_failure.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace kavsar {
class ApiClient;
}

namespace kavsar::tasks {

// The duty operations' own failure, with the server's message or the operation's text; not the
// REST client's failure of the same name.
class BackendFailure : public TaskFailure {
public:
    using TaskFailure::TaskFailure;
};

// The business's additional duties and their responsible employees. Every request carries the
// signed-in user's bearer token; an answer succeeds when its status is 200 and its "success" is
// true, and its payload is "object". The business is the one stored for the signed-in user.
class AdditionalTaskService {
public:
    explicit AdditionalTaskService(ApiClient& client);

    // Pages of 10.
    QCoro::Task<AdditionalTaskResponse> fetchTasks(int page);
    QCoro::Task<bool> createTask(QString name, QString description, qint64 score);
    QCoro::Task<bool> editTask(QString id, QString name, QString description, qint64 score);
    QCoro::Task<bool> deleteTask(QString id);
    // The first 100 duties with their counts.
    QCoro::Task<TaskWithCountResponse> fetchTasksWithCount();
    // An unsuccessful answer is the empty list.
    QCoro::Task<QList<SimpleUser>> fetchAssignedUsers(QString taskId);
    // True when done; every failure is false.
    QCoro::Task<bool> assignUser(QString taskId, QString userId);
    QCoro::Task<bool> unassignUser(QString taskId, QString userId);
    // The business's employees whose first or last name contains `query`, in any letter case.
    QCoro::Task<QList<SimpleUser>> searchAllEmployees(QString query);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::tasks
