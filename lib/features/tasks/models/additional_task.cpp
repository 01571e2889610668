#include "features/tasks/models/additional_task.h"

#include "core/records/json/fields_except.h"

namespace kavsar::tasks {

AdditionalTaskModel AdditionalTaskModel::fromJson(const boost::json::value& json) {
    return readInTextForm<AdditionalTaskModel>(json, "additional task");
}

AdditionalTaskResponse AdditionalTaskResponse::fromJson(const boost::json::value& json) {
    return readInTextForm<AdditionalTaskResponse>(json, "additional task page");
}

TaskWithCount TaskWithCount::fromJson(const boost::json::value& json) {
    return readInTextForm<TaskWithCount>(json, "task with count");
}

TaskWithCountResponse TaskWithCountResponse::fromJson(const boost::json::value& json) {
    return readInTextForm<TaskWithCountResponse>(json, "tasks with count");
}

SimpleUser SimpleUser::fromJson(const boost::json::value& json) {
    return readInTextForm<SimpleUser>(json, "user");
}

}  // namespace kavsar::tasks
