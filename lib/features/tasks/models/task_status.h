#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::tasks {

// One task status of a branch: a column of the task board, with its name and colour.
// "rowNumber" is the server's order number; no screen edits it, so it stays absent when the
// server sent none and an edit then sends 1.
struct TaskStatus {
    QString id;
    QString name;
    QString color;  // "#RRGGBB"; empty when the server sent none
    bool aBoolean = false;
    std::optional<qint64> rowNumber;
    qint64 numberOfTask = 0;

    static TaskStatus fromJson(const boost::json::value& json);
    bool operator==(const TaskStatus&) const = default;
};

// One task type of a branch: a task is filed under one type when it is created.
struct TaskType {
    QString id;
    QString name;

    static TaskType fromJson(const boost::json::value& json);
    bool operator==(const TaskType&) const = default;
};

}  // namespace kavsar::tasks
