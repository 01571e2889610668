#include "features/assistant/answers/custom_ai_response_model.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::assistant {

namespace {

QString requiredText(const toolkit::json::Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value || !value->is_string())
        throw toolkit::json::JsonTypeError(std::string(key), "string",
                                           value ? toolkit::json::kindName(*value) : std::string_view("null"));
    return toolkit::json::toQString(value->get_string());
}

}  // namespace

CustomAIResponseModel CustomAIResponseModel::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "custom answer");
    CustomAIResponseModel model;
    model.id = reader.anyAsText("id");
    model.question = requiredText(reader, "question");
    model.answer = requiredText(reader, "answer");
    toolkit::json::readFields(reader, model);
    return model;
}

boost::json::object CustomAIResponseModel::toJson() const {
    boost::json::object object;
    toolkit::json::put(object, "id", id);
    toolkit::json::put(object, "question", question);
    toolkit::json::put(object, "answer", answer);
    toolkit::json::putFields(object, *this);
    return object;
}

CustomAIResponses customResponsesFromJson(const boost::json::value& value) {
    if (value.is_null())
        return {};
    return toolkit::json::readList<CustomAIResponseModel>(value, "custom answers");
}

}  // namespace kavsar::assistant
