#pragma once

#include "core/records/json/record_fields.h"

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::tasks {

#define KAVSAR_TASK_STATUS_FIELDS(FIELD)              \
    FIELD(QString, id, {})                            \
    FIELD(QString, name, {})                          \
    /* "#RRGGBB"; empty when the server sent none. */ \
    FIELD(QString, color, {})                         \
    FIELD(bool, aBoolean, false)                      \
    FIELD(std::optional<qint64>, rowNumber, {})       \
    FIELD(qint64, numberOfTask, 0)

// One task status of a branch: a column of the task board, with its name and colour.
// "rowNumber" is the server's order number; no screen edits it, so it stays absent when the
// server sent none and an edit then sends 1.
// Any id, name or colour is read in its text form.
struct TaskStatus {
    KAVSAR_TASK_STATUS_FIELDS(KAVSAR_RECORD_MEMBER)

    static TaskStatus fromJson(const boost::json::value& json);
    bool operator==(const TaskStatus&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(TaskStatus, (), KAVSAR_TASK_STATUS_FIELDS)

#define KAVSAR_TASK_TYPE_FIELDS(FIELD) \
    FIELD(QString, id, {})             \
    FIELD(QString, name, {})

// One task type of a branch: a task is filed under one type when it is created.
struct TaskType {
    KAVSAR_TASK_TYPE_FIELDS(KAVSAR_RECORD_MEMBER)

    static TaskType fromJson(const boost::json::value& json);
    bool operator==(const TaskType&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(TaskType, (), KAVSAR_TASK_TYPE_FIELDS)

}  // namespace kavsar::tasks
