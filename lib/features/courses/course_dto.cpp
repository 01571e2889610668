#include "features/courses/course_dto.h"

namespace kavsar::courses {

namespace {

using toolkit::json::toJsonString;

std::optional<QString> anyText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    return value->is_string() ? toolkit::json::toQString(value->get_string()) : toolkit::json::anyAsText(*value);
}

}  // namespace

CourseDto CourseDto::fromJson(const boost::json::value& value) {
    const boost::json::object* object = value.if_object();
    if (!object)
        throw toolkit::json::JsonTypeError("CourseDto", "object", toolkit::json::kindName(value));
    CourseDto course;
    course.id = anyText(*object, "id");
    course.name = anyText(*object, "name").value_or(QString());
    course.description = anyText(*object, "description");
    course.photoId = anyText(*object, "photoId");
    course.link = anyText(*object, "link").value_or(QString());
    return course;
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
