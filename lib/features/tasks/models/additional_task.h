#pragma once

#include "core/records/json/record_fields.h"

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::tasks {

// Reading rules of the duty records: a text field takes any JSON value as text (missing or
// null: empty); a number is truncated to a whole number (missing or null: 0); a number of
// another JSON kind fails the whole read.

#define KAVSAR_ADDITIONAL_TASK_MODEL_FIELDS(FIELD) \
    FIELD(QString, id, {})                         \
    FIELD(QString, name, {})                       \
    FIELD(QString, description, {})                \
    FIELD(qint64, score, 0)

// One additional duty of the business, worth `score` points.
struct AdditionalTaskModel {
    KAVSAR_ADDITIONAL_TASK_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static AdditionalTaskModel fromJson(const boost::json::value& json);
    bool operator==(const AdditionalTaskModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(AdditionalTaskModel, (), KAVSAR_ADDITIONAL_TASK_MODEL_FIELDS)

#define KAVSAR_ADDITIONAL_TASK_RESPONSE_FIELDS(FIELD) \
    FIELD(QList<AdditionalTaskModel>, content, {})    \
    FIELD(qint64, totalPages, 0)

// One page of duties.
struct AdditionalTaskResponse {
    KAVSAR_ADDITIONAL_TASK_RESPONSE_FIELDS(KAVSAR_RECORD_MEMBER)

    static AdditionalTaskResponse fromJson(const boost::json::value& json);
    bool operator==(const AdditionalTaskResponse&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(AdditionalTaskResponse, (), KAVSAR_ADDITIONAL_TASK_RESPONSE_FIELDS)

#define KAVSAR_TASK_WITH_COUNT_FIELDS(FIELD) \
    FIELD(QString, id, {})                   \
    FIELD(QString, name, {})                 \
    FIELD(QString, description, {})          \
    FIELD(qint64, assignedUsersCount, 0)

// A duty with the number of employees responsible for it; it carries no score.
struct TaskWithCount {
    KAVSAR_TASK_WITH_COUNT_FIELDS(KAVSAR_RECORD_MEMBER)

    static TaskWithCount fromJson(const boost::json::value& json);
    bool operator==(const TaskWithCount&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(TaskWithCount, (), KAVSAR_TASK_WITH_COUNT_FIELDS)

#define KAVSAR_TASK_WITH_COUNT_RESPONSE_FIELDS(FIELD) FIELD(QList<TaskWithCount>, content, {})

struct TaskWithCountResponse {
    KAVSAR_TASK_WITH_COUNT_RESPONSE_FIELDS(KAVSAR_RECORD_MEMBER)

    static TaskWithCountResponse fromJson(const boost::json::value& json);
    bool operator==(const TaskWithCountResponse&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(TaskWithCountResponse, (), KAVSAR_TASK_WITH_COUNT_RESPONSE_FIELDS)

#define KAVSAR_SIMPLE_USER_FIELDS(FIELD) \
    FIELD(QString, id, {})               \
    FIELD(QString, firstName, {})        \
    FIELD(QString, lastName, {})         \
    FIELD(std::optional<QString>, photoId, {})

// An employee as the duty screens need him or her.
struct SimpleUser {
    KAVSAR_SIMPLE_USER_FIELDS(KAVSAR_RECORD_MEMBER)

    static SimpleUser fromJson(const boost::json::value& json);
    bool operator==(const SimpleUser&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(SimpleUser, (), KAVSAR_SIMPLE_USER_FIELDS)

}  // namespace kavsar::tasks
