#pragma once

#include "core/records/branch/branch_model.h"
#include "features/tasks/models/task_failure.h"
#include "features/tasks/models/task_status.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::tasks {

// A list the task creation needs could not be read ("Users yuklanmadi").
class TaskLoadFailure : public TaskFailure {
public:
    using TaskFailure::TaskFailure;
};

// The reads and the request of task creation, shared by the creation form and the task chat.
// Each request carries the signed-in user's bearer token and is judged by the server-call
// layer (core/api_client/server_call.h): a list's refusal, or a list of another shape, is its
// TaskLoadFailure; a 5xx, a proxy's page or no answer fails as the layer tells it.
class TaskService {
public:
    explicit TaskService(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<BranchModel>> loadBranches() const;
    // The branch's users as the server sends them ("id", "firstName", "lastName", "username").
    QCoro::Task<boost::json::array> loadUsers(QString branchId) const;
    QCoro::Task<QList<TaskType>> loadTaskTypes(QString branchId) const;
    // POST "task": done when a success status carries "success" true. Otherwise a
    // ServerRefusal (with the server's message when it gave one), a ServerFault (a 5xx with
    // its status; without one, a body that is no JSON object) or the client's failure when no
    // answer came.
    QCoro::Task<void> submitTask(boost::json::object body) const;

private:
    ApiClient& m_client;
};

// Uploads of task files and voice notes: POST "files", one multipart part "file".
class FileUploadService {
public:
    explicit FileUploadService(ApiClient& client) : m_client(client) {}

    // The server's id of the stored file, or none when the upload failed for any reason but an
    // unreadable file, which throws.
    QCoro::Task<std::optional<QString>> uploadFileToServer(QString filePath) const;

private:
    ApiClient& m_client;
};

// The last component of a path, whichever separator it was written with, without control
// characters: what the server is told the file is called.
QString uploadName(const QString& filePath);

}  // namespace kavsar::tasks
