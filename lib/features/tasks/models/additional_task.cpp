#include "features/tasks/models/additional_task.h"

#include "toolkit/json/json.h"

namespace kavsar::tasks {

AdditionalTaskModel AdditionalTaskModel::fromJson(const boost::json::value& json) {
    const toolkit::json::Reader read(json, "additional task");
    return {read.anyAsText("id"), read.anyAsText("name"), read.anyAsText("description"), read.integer("score")};
}

AdditionalTaskResponse AdditionalTaskResponse::fromJson(const boost::json::value& json) {
    const toolkit::json::Reader read(json, "additional task page");
    return {read.list<AdditionalTaskModel>("content"), read.integer("totalPages")};
}

TaskWithCount TaskWithCount::fromJson(const boost::json::value& json) {
    const toolkit::json::Reader read(json, "task with count");
    return {read.anyAsText("id"), read.anyAsText("name"), read.anyAsText("description"),
            read.integer("assignedUsersCount")};
}

TaskWithCountResponse TaskWithCountResponse::fromJson(const boost::json::value& json) {
    const toolkit::json::Reader read(json, "tasks with count");
    return {read.list<TaskWithCount>("content")};
}

SimpleUser SimpleUser::fromJson(const boost::json::value& json) {
    const toolkit::json::Reader read(json, "user");
    SimpleUser user{read.anyAsText("id"), read.anyAsText("firstName"), read.anyAsText("lastName"), std::nullopt};
    if (read.has("photoId"))
        user.photoId = read.anyAsText("photoId");
    return user;
}

}  // namespace kavsar::tasks
