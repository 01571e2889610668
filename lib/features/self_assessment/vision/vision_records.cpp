#include "features/self_assessment/vision/vision_records.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

namespace kavsar::self_assessment {

namespace {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;

// A value the record cannot do without: present and text.
QString visionRequiredText(const Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        throw JsonTypeError(std::string(key), "string", "null");
    if (!value->is_string())
        throw JsonTypeError(std::string(key), "string", toolkit::json::kindName(*value));
    return toolkit::json::toQString(value->get_string());
}

}  // namespace

VisionQuestion VisionQuestion::fromJson(const boost::json::value& value) {
    const Reader reader(value, "VisionQuestion");
    return VisionQuestion{visionRequiredText(reader, "id"), visionRequiredText(reader, "text")};
}

VisionSection VisionSection::fromJson(const boost::json::value& value) {
    const Reader reader(value, "VisionSection");
    VisionSection section;
    section.code = visionRequiredText(reader, "code");
    section.title = visionRequiredText(reader, "title");
    const boost::json::value* questions = reader.find("questions");
    if (!questions)
        throw JsonTypeError("questions", "array", "null");
    section.questions = toolkit::json::readList<VisionQuestion>(*questions, "questions");
    return section;
}

boost::json::object VisionAnswer::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

BusinessVisionResult BusinessVisionResult::fromJson(const boost::json::value& value) {
    const Reader reader(value, "BusinessVisionResult");
    BusinessVisionResult result;
    result.id = visionRequiredText(reader, "id");
    result.businessId = visionRequiredText(reader, "businessId");
    result.language = visionRequiredText(reader, "language");
    toolkit::json::readFields(reader, result);
    if (const boost::json::value* numbers = reader.find("numbers")) {
        if (!numbers->is_object())
            throw JsonTypeError("numbers", "object", toolkit::json::kindName(*numbers));
        result.numbers = numbers->get_object();
    }
    return result;
}

boost::json::object BusinessVisionResult::toJson() const {
    using toolkit::json::put;
    boost::json::object object;
    put(object, "id", id);
    put(object, "businessId", businessId);
    put(object, "language", language);
    toolkit::json::putFields(object, *this);
    object["numbers"] = numbers;
    return object;
}

}  // namespace kavsar::self_assessment
