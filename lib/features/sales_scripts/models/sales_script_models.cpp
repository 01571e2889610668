#include "features/sales_scripts/models/sales_script_models.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavsar::sales_scripts {

namespace lenient {

std::optional<QString> text(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    try {
        return toolkit::json::anyAsText(*value);
    } catch (const toolkit::json::JsonTypeError&) {
        return std::nullopt;
    }
}

std::optional<qint64> integer(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64()) {
        const std::uint64_t whole = value->get_uint64();
        if (whole > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(whole);
    }
    if (value->is_double()) {
        const double truncated = std::trunc(value->get_double());
        // Beyond the range of a 64-bit number there is no whole value to keep.
        if (!std::isfinite(truncated) || std::abs(truncated) >= 9.2e18)
            return std::nullopt;
        return static_cast<qint64>(truncated);
    }
    const std::optional<QString> written = text(value);
    if (!written)
        return std::nullopt;
    bool whole = false;
    const qint64 parsed = written->toLongLong(&whole, 10);
    if (!whole)
        return std::nullopt;
    return parsed;
}

std::optional<bool> flag(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_bool())
        return value->get_bool();
    const std::optional<QString> written = text(value);
    if (!written)
        return std::nullopt;
    const QString lower = written->toLower();
    if (lower == QLatin1String("true"))
        return true;
    if (lower == QLatin1String("false"))
        return false;
    return std::nullopt;
}

}  // namespace lenient

namespace {

const boost::json::value* scriptField(const boost::json::value& json, std::string_view key) {
    const boost::json::object* object = json.if_object();
    return object ? object->if_contains(key) : nullptr;
}

QString textOrEmpty(const boost::json::value& json, std::string_view key) {
    return lenient::text(scriptField(json, key)).value_or(QString());
}

// The elements of an array that are objects; anything else is no list at all.
QList<const boost::json::value*> objectElements(const boost::json::value* value) {
    QList<const boost::json::value*> elements;
    const boost::json::array* array = value ? value->if_array() : nullptr;
    if (!array)
        return elements;
    for (const boost::json::value& element : *array) {
        if (element.is_object())
            elements.push_back(&element);
    }
    return elements;
}

void putOptionalText(boost::json::object& object, std::string_view key, const std::optional<QString>& value) {
    if (value)
        toolkit::json::put(object, key, *value);
}

template <typename T>
void sortBySortOrder(QList<T>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const T& left, const T& right) { return left.sortOrder < right.sortOrder; });
}

}  // namespace

SalesScriptReplyDto SalesScriptReplyDto::fromJson(const boost::json::value& json) {
    SalesScriptReplyDto reply;
    reply.id = lenient::text(scriptField(json, "id"));
    reply.stepId = lenient::text(scriptField(json, "stepId"));
    reply.customerIntent = textOrEmpty(json, "customerIntent");
    reply.customerExample = textOrEmpty(json, "customerExample");
    reply.sellerAnswer = textOrEmpty(json, "sellerAnswer");
    reply.nextStepId = lenient::text(scriptField(json, "nextStepId"));
    reply.sortOrder = lenient::integer(scriptField(json, "sortOrder")).value_or(0);
    reply.deadEnd = lenient::flag(scriptField(json, "deadEnd")).value_or(false);
    return reply;
}

boost::json::object SalesScriptReplyDto::toJson() const {
    boost::json::object object;
    putOptionalText(object, "id", id);
    putOptionalText(object, "stepId", stepId);
    toolkit::json::put(object, "customerIntent", customerIntent);
    toolkit::json::put(object, "customerExample", customerExample);
    toolkit::json::put(object, "sellerAnswer", sellerAnswer);
    if (nextStepId && !nextStepId->isEmpty())
        toolkit::json::put(object, "nextStepId", *nextStepId);
    toolkit::json::put(object, "sortOrder", sortOrder);
    toolkit::json::put(object, "deadEnd", deadEnd);
    return object;
}

SalesScriptStepDto SalesScriptStepDto::fromJson(const boost::json::value& json) {
    SalesScriptStepDto step;
    step.id = lenient::text(scriptField(json, "id"));
    step.scriptId = lenient::text(scriptField(json, "scriptId"));
    step.title = textOrEmpty(json, "title");
    step.goal = textOrEmpty(json, "goal");
    step.sellerText = textOrEmpty(json, "sellerText");
    step.expectedCustomerReply = textOrEmpty(json, "expectedCustomerReply");
    step.aiCheckCriteria = textOrEmpty(json, "aiCheckCriteria");
    step.transitionRule = textOrEmpty(json, "transitionRule");
    step.sortOrder = lenient::integer(scriptField(json, "sortOrder")).value_or(0);
    step.positionX = lenient::integer(scriptField(json, "positionX")).value_or(0);
    step.positionY = lenient::integer(scriptField(json, "positionY")).value_or(0);
    for (const boost::json::value* element : objectElements(scriptField(json, "replies")))
        step.replies.push_back(SalesScriptReplyDto::fromJson(*element));
    sortBySortOrder(step.replies);
    return step;
}

boost::json::object SalesScriptStepDto::toJson() const {
    boost::json::object object;
    putOptionalText(object, "id", id);
    putOptionalText(object, "scriptId", scriptId);
    toolkit::json::put(object, "title", title);
    toolkit::json::put(object, "goal", goal);
    toolkit::json::put(object, "sellerText", sellerText);
    toolkit::json::put(object, "expectedCustomerReply", expectedCustomerReply);
    toolkit::json::put(object, "aiCheckCriteria", aiCheckCriteria);
    toolkit::json::put(object, "transitionRule", transitionRule);
    toolkit::json::put(object, "sortOrder", sortOrder);
    toolkit::json::put(object, "positionX", positionX);
    toolkit::json::put(object, "positionY", positionY);
    toolkit::json::put(object, "replies", replies);
    return object;
}

SalesScriptDto SalesScriptDto::fromJson(const boost::json::value& json) {
    SalesScriptDto script;
    script.id = lenient::text(scriptField(json, "id"));
    script.businessId = lenient::text(scriptField(json, "businessId"));
    script.name = textOrEmpty(json, "name");
    script.productPrompt = textOrEmpty(json, "productPrompt");
    script.aiInstruction = textOrEmpty(json, "aiInstruction");
    script.active = lenient::flag(scriptField(json, "active")).value_or(true);
    for (const boost::json::value* element : objectElements(scriptField(json, "steps")))
        script.steps.push_back(SalesScriptStepDto::fromJson(*element));
    sortBySortOrder(script.steps);
    return script;
}

boost::json::object SalesScriptDto::toJson(bool includeSteps) const {
    boost::json::object object;
    putOptionalText(object, "id", id);
    putOptionalText(object, "businessId", businessId);
    toolkit::json::put(object, "name", name);
    toolkit::json::put(object, "productPrompt", productPrompt);
    toolkit::json::put(object, "aiInstruction", aiInstruction);
    toolkit::json::put(object, "active", active);
    if (includeSteps)
        toolkit::json::put(object, "steps", steps);
    return object;
}

boost::json::object SalesScriptAiGenerateRequest::toJson() const {
    boost::json::object object;
    putOptionalText(object, "businessId", businessId);
    toolkit::json::put(object, "name", name);
    toolkit::json::put(object, "productPrompt", productPrompt);
    toolkit::json::put(object, "aiInstruction", aiInstruction);
    if (replaceExisting)
        toolkit::json::put(object, "replaceExisting", *replaceExisting);
    return object;
}

boost::json::object SalesScriptAiAssistRequest::toJson() const {
    boost::json::object object;
    toolkit::json::put(object, "currentStepId", currentStepId);
    toolkit::json::put(object, "customerMessage", customerMessage);
    boost::json::array lines;
    for (const QString& line : conversation)
        lines.push_back(toolkit::json::toValue(line));
    object.insert_or_assign("conversation", std::move(lines));
    toolkit::json::put(object, "saveAsReply", saveAsReply);
    return object;
}

SalesScriptAiAssistResponse SalesScriptAiAssistResponse::fromJson(const boost::json::value& json) {
    SalesScriptAiAssistResponse response;
    response.detectedSituation = textOrEmpty(json, "detectedSituation");
    response.reason = textOrEmpty(json, "reason");
    response.suggestedSellerText = textOrEmpty(json, "suggestedSellerText");
    response.customerIntent = textOrEmpty(json, "customerIntent");
    const boost::json::value* saved = scriptField(json, "savedReply");
    if (saved && saved->is_object())
        response.savedReply = SalesScriptReplyDto::fromJson(*saved);
    return response;
}

qint64 gridX(qsizetype index) {
    return 70 + (index % 3) * 380;
}

qint64 gridY(qsizetype index) {
    return 70 + (index / 3) * 230;
}

}  // namespace kavsar::sales_scripts
