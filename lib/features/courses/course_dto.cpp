#include "features/courses/course_dto.h"

#include "core/records/json/fields_except.h"

namespace kavsar::courses {

using toolkit::json::toJsonString;

CourseDto CourseDto::fromJson(const boost::json::value& value) {
    return readInTextForm<CourseDto>(value, "CourseDto");
}

boost::json::object CourseDto::toJson() const {
    boost::json::object object;
    object["id"] = id ? boost::json::value(toJsonString(*id)) : boost::json::value(nullptr);
    object["name"] = toJsonString(name);
    if (description && !description->isEmpty())
        object["description"] = toJsonString(*description);
    if (photoId)
        object["photo"] = boost::json::object{{"id", toJsonString(*photoId)}};
    object["link"] = toJsonString(link);
    return object;
}

}  // namespace kavsar::courses
