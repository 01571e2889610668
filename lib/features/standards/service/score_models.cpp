#include "features/standards/service/score_models.h"

#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::standards {

namespace {

using toolkit::json::JsonTypeError;
using toolkit::json::kindName;

const boost::json::object& scoreObject(const boost::json::value& value, std::string_view what) {
    const boost::json::object* object = value.if_object();
    if (!object)
        throw JsonTypeError(std::string(what), "object", kindName(value));
    return *object;
}

using toolkit::json::presentValue;

const boost::json::value& required(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value)
        throw JsonTypeError(std::string(key), "value", "missing");
    return *value;
}

QString requiredText(const boost::json::object& object, std::string_view key) {
    const boost::json::value& value = required(object, key);
    if (!value.is_string())
        throw JsonTypeError(std::string(key), "string", kindName(value));
    return toolkit::json::toQString(value.get_string());
}

std::optional<QString> optionalText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw JsonTypeError(std::string(key), "string", kindName(*value));
    return toolkit::json::toQString(value->get_string());
}

// Any JSON number, cut to a whole one.
qint64 requiredNumber(const boost::json::object& object, std::string_view key) {
    const boost::json::value& value = required(object, key);
    if (!value.is_number())
        throw JsonTypeError(std::string(key), "number", kindName(value));
    return toolkit::json::readInteger(value, key);
}

qint64 requiredWhole(const boost::json::object& object, std::string_view key) {
    const boost::json::value& value = required(object, key);
    if (const std::optional<qint64> whole = wholeNumberOf(value))
        return *whole;
    throw JsonTypeError(std::string(key), "integer", kindName(value));
}

qint64 integerOrZero(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    return value ? toolkit::json::readInteger(*value, key) : 0;
}

void requireKind(const boost::json::object& object, std::string_view key,
                 bool (boost::json::value::*is)() const noexcept, std::string_view expected) {
    const boost::json::value* value = presentValue(object, key);
    if (value && !(value->*is)())
        throw JsonTypeError(std::string(key), expected, kindName(*value));
}

QDateTime readCreatedAt(const boost::json::value* value, const QDateTime& now) {
    if (value && (value->is_int64() || value->is_uint64()))
        return QDateTime::fromMSecsSinceEpoch(toolkit::json::readInteger(*value, "createdAt"), Qt::UTC).toLocalTime();
    if (value && value->is_string()) {
        const QString text = toolkit::json::toQString(value->get_string());
        // A text without a zone is a local time already; Qt reads it as such.
        QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (parsed.isValid())
            return parsed.toLocalTime();
    }
    return now;
}

QList<UserStandardScoreItem> itemList(const boost::json::object& object, std::string_view key, const QDateTime& now) {
    const boost::json::value& value = required(object, key);
    const boost::json::array* list = value.if_array();
    if (!list)
        throw JsonTypeError(std::string(key), "array", kindName(value));
    QList<UserStandardScoreItem> items;
    for (const boost::json::value& element : *list)
        items.append(UserStandardScoreItem::fromJson(element, now));
    return items;
}

}  // namespace

UserShort UserShort::fromJson(const boost::json::value& value) {
    const boost::json::object& object = scoreObject(value, "user");
    UserShort user;
    user.id = requiredText(object, "id");
    const QString first = optionalText(object, "firstName").value_or(QString());
    const QString last = optionalText(object, "lastName").value_or(QString());
    user.username = optionalText(object, "username");
    optionalText(object, "phoneNumber");
    requireKind(object, "active", &boost::json::value::is_bool, "bool");
    user.fullName = (first + QLatin1Char(' ') + last).trimmed();
    if (user.fullName.isEmpty())
        user.fullName = user.username.value_or(QString());
    return user;
}

UserStandardScoreItem UserStandardScoreItem::fromJson(const boost::json::value& value, const QDateTime& now) {
    const boost::json::object& object = scoreObject(value, "score");
    UserStandardScoreItem item;
    item.id = requiredNumber(object, "id");
    item.userFullName = requiredText(object, "userFullName");
    item.appliedByFullName = optionalText(object, "appliedByFullName");
    item.standardName = optionalText(object, "standardName").value_or(QStringLiteral("Noma'lum"));
    item.ruleName = optionalText(object, "ruleName").value_or(QStringLiteral("Noma'lum"));
    item.comment = optionalText(object, "comment");
    item.score = requiredNumber(object, "score");
    item.createdAt = readCreatedAt(presentValue(object, "createdAt"), now);
    requiredText(object, "userId");
    optionalText(object, "appliedById");
    requireKind(object, "standardId", &boost::json::value::is_number, "number");
    requireKind(object, "ruleId", &boost::json::value::is_number, "number");
    requireKind(object, "approved", &boost::json::value::is_bool, "bool");
    return item;
}

PagedUserStandardScoreResult PagedUserStandardScoreResult::fromJson(const boost::json::value& value,
                                                                    const QDateTime& now) {
    const boost::json::object& object = scoreObject(value, "page");
    PagedUserStandardScoreResult result;
    result.content = itemList(object, "content", now);
    result.page = requiredWhole(object, "page");
    const boost::json::value* last = presentValue(object, "last");
    if (last && !last->is_bool())
        throw JsonTypeError("last", "bool", kindName(*last));
    result.last = last && last->get_bool();
    requiredWhole(object, "size");
    requiredWhole(object, "totalPages");
    requiredNumber(object, "totalElements");
    return result;
}

UserScoreStatistics UserScoreStatistics::fromJson(const boost::json::value& value, const QDateTime& now) {
    const boost::json::object& object = scoreObject(value, "object");
    UserScoreStatistics statistics;
    statistics.totalPlus = integerOrZero(object, "totalPlus");
    statistics.totalMinus = integerOrZero(object, "totalMinus");
    statistics.balance = integerOrZero(object, "balance");
    statistics.history = itemList(object, "history", now);
    return statistics;
}

boost::json::object UserStandardScoreCreateRequest::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

}  // namespace kavsar::standards
