#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::tasks {

// Reading rules of the duty records: a text field takes any JSON value as text (missing or
// null: empty); a number is truncated to a whole number (missing or null: 0); a number of
// another JSON kind fails the whole read.

// One additional duty of the business, worth `score` points.
struct AdditionalTaskModel {
    QString id;
    QString name;
    QString description;
    qint64 score = 0;

    static AdditionalTaskModel fromJson(const boost::json::value& json);
    bool operator==(const AdditionalTaskModel&) const = default;
};

// One page of duties.
struct AdditionalTaskResponse {
    QList<AdditionalTaskModel> content;
    qint64 totalPages = 0;

    static AdditionalTaskResponse fromJson(const boost::json::value& json);
    bool operator==(const AdditionalTaskResponse&) const = default;
};

// A duty with the number of employees responsible for it; it carries no score.
struct TaskWithCount {
    QString id;
    QString name;
    QString description;
    qint64 assignedUsersCount = 0;

    static TaskWithCount fromJson(const boost::json::value& json);
    bool operator==(const TaskWithCount&) const = default;
};

struct TaskWithCountResponse {
    QList<TaskWithCount> content;

    static TaskWithCountResponse fromJson(const boost::json::value& json);
    bool operator==(const TaskWithCountResponse&) const = default;
};

// An employee as the duty screens need him or her.
struct SimpleUser {
    QString id;
    QString firstName;
    QString lastName;
    std::optional<QString> photoId;

    static SimpleUser fromJson(const boost::json::value& json);
    bool operator==(const SimpleUser&) const = default;
};

}  // namespace kavsar::tasks
