#pragma once

#include "features/tasks/models/task_failure.h"
#include "features/tasks/models/task_status.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>

namespace kavsar {
class ApiClient;
class Tr;
}  // namespace kavsar

namespace kavsar::tasks {

// A refusal of a task status or task type request: the action's phrase and the status code
// ("Vazifa statuslarini olishda xatolik: 404"), or "Token topilmadi" when nobody is signed in.
// Failures of the HTTP layer itself (no answer, a status of 500 or more) are not turned into
// this: they reach the caller as the client's own HttpFailure.
class TaskSettingsFailure : public TaskFailure {
public:
    using TaskFailure::TaskFailure;
};

// The per-branch task statuses and task types on the server. Every routine sends the signed-in
// user's bearer token; only status 200 is a success, and the two list reads also need the
// answer's "success" to be true.
QCoro::Task<QList<TaskStatus>> fetchTaskStatuses(QString branchId, ApiClient& client);
QCoro::Task<void> addTaskStatus(QString name, QString color, QString branchId, bool aBoolean, ApiClient& client);
QCoro::Task<void> editTaskStatus(QString statusId, QString branchId, QString name, QString color, bool aBoolean,
                                 qint64 rowNumber, ApiClient& client);
QCoro::Task<void> deleteTaskStatus(QString statusId, ApiClient& client);

QCoro::Task<QList<TaskType>> fetchTaskTypes(QString branchId, ApiClient& client);
QCoro::Task<void> addTaskType(QString name, QString branchId, ApiClient& client);
QCoro::Task<void> editTaskType(QString typeId, QString name, ApiClient& client);
QCoro::Task<void> deleteTaskType(QString typeId, ApiClient& client);

// The text a page shows for a failure of these routines (or of anything it awaited with them):
// their own refusal as it reads, anything else as the server-call layer words it.
QString taskFailureText(std::exception_ptr error, const Tr& tr);

}  // namespace kavsar::tasks
