#pragma once

#include "features/tasks/goals/task_goal_models.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::tasks {

// Everything a new task is made of, from the creation form or the task chat.
struct TaskDraft {
    QString name;
    QString branchId;
    QString taskTypeId;
    QDateTime startDate;
    std::optional<QDateTime> deadLine;
    QString importance = QStringLiteral("MEDIUM");
    double taskPrice = 0;
    // The form sends "" for an empty description, the chat sends null.
    std::optional<QString> description;
    QList<TaskPriceItem> priceBlocks;
    QStringList fileDataList;
    // Absent until the goal section reported once; the chat never has one.
    std::optional<TaskGoalMap> goal;
};

// Local time without a zone: 2020-05-17T00:00:00.000.
QString taskDateTime(const QDateTime& moment);

// The body of POST "task", keys in the server's order; "productPlans" and "taskGoal" only
// with a goal map.
boost::json::object taskBody(const TaskDraft& draft);

}  // namespace kavsar::tasks
