#pragma once

#include "core/records/branch/branch_model.h"
#include "features/tasks/models/task_status.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <exception>
#include <optional>
#include <string>

namespace kavsar {
class ApiClient;
}

namespace kavsar::tasks {

// A list the task creation needs could not be read ("Users yuklanmadi").
class TaskLoadFailure : public std::exception {
public:
    explicit TaskLoadFailure(QString message) : m_message(std::move(message)), m_text(m_message.toStdString()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    QString m_message;
    std::string m_text;
};

// The reads and the request of task creation, shared by the creation form and the task chat.
// Each request carries the signed-in user's bearer token; no answer, or a status of 500 or
// more, fails with the HTTP client's own HttpFailure.
class TaskService {
public:
    explicit TaskService(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<BranchModel>> loadBranches() const;
    // The branch's users as the server sends them ("id", "firstName", "lastName", "username").
    QCoro::Task<boost::json::array> loadUsers(QString branchId) const;
    QCoro::Task<QList<TaskType>> loadTaskTypes(QString branchId) const;
    // POST "task"; the answer's body read as JSON, whatever its status below 500.
    QCoro::Task<boost::json::value> submitTask(boost::json::object body) const;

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

// The success of a task request's answer: a JSON object whose "success" is true.
bool taskAccepted(const boost::json::value& answer);

}  // namespace kavsar::tasks
