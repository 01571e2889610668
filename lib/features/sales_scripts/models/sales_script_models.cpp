#include "features/sales_scripts/models/sales_script_models.h"

#include "core/records/json/fields_except.h"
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

// The readers' rules by the field's type: texts, numbers and switches by the lenient readers
// (missing or unreadable keeps the field's default), lists keep their objects, and a nested
// record is read only from an object.
void readScriptField(const boost::json::value* value, QString& field) {
    field = lenient::text(value).value_or(field);
}

void readScriptField(const boost::json::value* value, std::optional<QString>& field) {
    if (std::optional<QString> text = lenient::text(value))
        field = std::move(text);
}

void readScriptField(const boost::json::value* value, qint64& field) {
    field = lenient::integer(value).value_or(field);
}

void readScriptField(const boost::json::value* value, bool& field) {
    field = lenient::flag(value).value_or(field);
}

template <typename T>
void readScriptField(const boost::json::value* value, QList<T>& field) {
    for (const boost::json::value* element : objectElements(value))
        field.push_back(T::fromJson(*element));
}

template <typename T>
void readScriptField(const boost::json::value* value, std::optional<T>& field) {
    if (value && value->is_object())
        field = T::fromJson(*value);
}

// Anything but an object reads as all defaults.
template <typename T>
T readScript(const boost::json::value& json) {
    T record;
    forFields(record, [&json](std::string_view key, auto& field) { readScriptField(scriptField(json, key), field); });
    return record;
}

template <typename T>
void putScriptField(boost::json::object& object, std::string_view key, const T& field) {
    toolkit::json::put(object, key, field);
}

template <typename T>
void putScriptField(boost::json::object& object, std::string_view key, const std::optional<T>& field) {
    if (field)
        toolkit::json::put(object, key, *field);
}

template <typename T, typename Keys = std::initializer_list<std::string_view>>
boost::json::object writeScript(const T& record, const Keys& leftOut = {}) {
    boost::json::object object;
    forFieldsExcept(record, leftOut,
                    [&object](std::string_view key, const auto& field) { putScriptField(object, key, field); });
    return object;
}

template <typename T>
void sortBySortOrder(QList<T>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const T& left, const T& right) { return left.sortOrder < right.sortOrder; });
}

}  // namespace

SalesScriptReplyDto SalesScriptReplyDto::fromJson(const boost::json::value& json) {
    return readScript<SalesScriptReplyDto>(json);
}

boost::json::object SalesScriptReplyDto::toJson() const {
    // A reply that leads to no step sends no next step, an empty one neither.
    if (nextStepId && nextStepId->isEmpty())
        return writeScript(*this, {"nextStepId"});
    return writeScript(*this);
}

SalesScriptStepDto SalesScriptStepDto::fromJson(const boost::json::value& json) {
    SalesScriptStepDto step = readScript<SalesScriptStepDto>(json);
    sortBySortOrder(step.replies);
    return step;
}

boost::json::object SalesScriptStepDto::toJson() const {
    return writeScript(*this);
}

SalesScriptDto SalesScriptDto::fromJson(const boost::json::value& json) {
    SalesScriptDto script = readScript<SalesScriptDto>(json);
    sortBySortOrder(script.steps);
    return script;
}

boost::json::object SalesScriptDto::toJson(bool includeSteps) const {
    if (includeSteps)
        return writeScript(*this);
    return writeScript(*this, {"steps"});
}

boost::json::object SalesScriptAiGenerateRequest::toJson() const {
    return writeScript(*this);
}

boost::json::object SalesScriptAiAssistRequest::toJson() const {
    return writeScript(*this);
}

SalesScriptAiAssistResponse SalesScriptAiAssistResponse::fromJson(const boost::json::value& json) {
    return readScript<SalesScriptAiAssistResponse>(json);
}

qint64 gridX(qsizetype index) {
    return 70 + (index % 3) * 380;
}

qint64 gridY(qsizetype index) {
    return 70 + (index / 3) * 230;
}

}  // namespace kavsar::sales_scripts
