#include "features/learning/adaptation/adaptation_task_model.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::learning {

namespace {

QString textOf(const boost::json::value* value) {
    if (!value || value->is_null())
        return {};
    return toolkit::json::anyAsText(*value);
}

// The id of a nested record ({"id": 7}) or the value itself, from `nested` first, else `flat`.
QString linkedId(const boost::json::object& object, std::string_view nested, std::string_view flat) {
    const boost::json::value* inner = object.if_contains(nested);
    if (inner && !inner->is_null()) {
        if (const boost::json::object* record = inner->if_object())
            return textOf(record->if_contains("id"));
        return textOf(inner);
    }
    return textOf(object.if_contains(flat));
}

}  // namespace

int dayNumberFromText(const QString& text) {
    bool whole = false;
    const int day = text.trimmed().toInt(&whole);
    return whole ? day : 1;
}

AdaptationTaskDto AdaptationTaskDto::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "adaptation task");
    const boost::json::object& object = reader.object();
    AdaptationTaskDto task;
    if (const boost::json::value* id = reader.find("id"))
        task.id = toolkit::json::anyAsText(*id);
    task.title = textOf(object.if_contains("title"));
    task.description = textOf(object.if_contains("description"));
    const boost::json::value* day = reader.find("dayNumber");
    task.dayNumber = dayNumberFromText(day ? toolkit::json::anyAsText(*day) : QStringLiteral("1"));
    task.positionId = linkedId(object, "position", "positionId");
    task.businessId = linkedId(object, "business", "businessId");
    return task;
}

boost::json::object AdaptationTaskDto::toJson() const {
    boost::json::object object;
    if (id)
        toolkit::json::put(object, "id", *id);
    toolkit::json::putFields(object, *this);
    return object;
}

}  // namespace kavsar::learning
