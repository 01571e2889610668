#include "features/tasks/models/task_status.h"

#include "toolkit/json/json.h"

namespace kavsar::tasks {

TaskStatus TaskStatus::fromJson(const boost::json::value& json) {
    const toolkit::json::Reader read(json, "task status");
    TaskStatus status;
    status.id = read.anyAsText("id");
    status.name = read.anyAsText("name");
    status.color = read.anyAsText("color");
    status.aBoolean = read.boolean("aBoolean");
    status.rowNumber = read.optional<qint64>("rowNumber");
    status.numberOfTask = read.integer("numberOfTask");
    return status;
}

TaskType TaskType::fromJson(const boost::json::value& json) {
    const toolkit::json::Reader read(json, "task type");
    return {read.anyAsText("id"), read.anyAsText("name")};
}

}  // namespace kavsar::tasks
