#include "features/tasks/models/task_status.h"

#include "core/records/json/fields_except.h"

namespace kavsar::tasks {

TaskStatus TaskStatus::fromJson(const boost::json::value& json) {
    return readInTextForm<TaskStatus>(json, "task status");
}

TaskType TaskType::fromJson(const boost::json::value& json) {
    return readInTextForm<TaskType>(json, "task type");
}

}  // namespace kavsar::tasks
