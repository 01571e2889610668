#include "features/leads/models/lid_records.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>

namespace kavsar::leads {

namespace {

using toolkit::json::toJsonString;

const boost::json::value* lidField(const boost::json::value& value, std::string_view key) {
    const boost::json::object* object = value.if_object();
    if (!object)
        return nullptr;
    const boost::json::value* found = object->if_contains(key);
    return found && !found->is_null() ? found : nullptr;
}

QString lidTextOr(const boost::json::value& value, std::string_view key, const QString& fallback = {}) {
    return lidText(lidField(value, key)).value_or(fallback);
}

std::optional<QString> lidOptionalText(const boost::json::value& value, std::string_view key) {
    return lidText(lidField(value, key));
}

// "businessId", else the id of the nested "business" object.
std::optional<QString> lidBusinessId(const boost::json::value& value) {
    if (std::optional<QString> direct = lidOptionalText(value, "businessId"))
        return direct;
    const boost::json::value* business = lidField(value, "business");
    if (business && business->is_object())
        return lidOptionalText(*business, "id");
    return std::nullopt;
}

int clampToInt(qint64 value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A whole number, a decimal truncated toward zero, or a text holding a decimal integer.
std::optional<qint64> lidLenientInteger(const boost::json::value* value) {
    if (!value)
        return std::nullopt;
    if (value->is_int64())
        return value->as_int64();
    if (value->is_uint64())
        return value->as_uint64() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                   ? std::numeric_limits<qint64>::max()
                   : static_cast<qint64>(value->as_uint64());
    if (value->is_double()) {
        const double number = value->as_double();
        if (!std::isfinite(number))
            return std::nullopt;
        if (number >= 9.2e18 || number <= -9.2e18)
            return std::nullopt;
        return static_cast<qint64>(std::trunc(number));
    }
    return lidIntegerText(value);
}

boost::json::value optionalJson(const std::optional<QString>& text) {
    if (!text)
        return nullptr;
    return toJsonString(*text);
}

QString businessIdFor(const std::optional<QString>& own, const QString& given) {
    return own ? *own : given;
}

}  // namespace

std::optional<QString> lidText(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    if (const boost::json::string* text = value->if_string())
        return toolkit::json::toQString(*text);
    try {
        return toolkit::json::anyAsText(*value);
    } catch (const std::exception&) {
        // A decimal beyond a double's range has no text; a reader never fails on it.
        return QString();
    }
}

std::optional<qint64> lidIntegerText(const boost::json::value* value) {
    const std::optional<QString> text = lidText(value);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 number = text->trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

std::optional<QString> lidValue(const LidValues& values, const QString& key) {
    for (const auto& [name, text] : values) {
        if (name == key)
            return text;
    }
    return std::nullopt;
}

void setLidValue(LidValues& values, const QString& key, const QString& value) {
    for (auto& entry : values) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    values.append({key, value});
}

LidCallRecording LidCallRecording::fromJson(const boost::json::value& value) {
    LidCallRecording recording;
    recording.id = lidTextOr(value, "id");
    recording.name = lidOptionalText(value, "name");
    if (!recording.name)
        recording.name = lidOptionalText(value, "fileOriginalName");
    recording.contentType = lidOptionalText(value, "contentType");
    recording.size = lidIntegerText(lidField(value, "size")).value_or(0);
    recording.createdAt = LidItem::parseDate(lidField(value, "createdAt"));
    recording.downloadUrl = lidOptionalText(value, "downloadUrl");
    return recording;
}

std::optional<QDateTime> LidItem::parseDate(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_int64() || value->is_uint64() || value->is_double()) {
        const std::optional<qint64> millis = lidLenientInteger(value);
        if (!millis)
            return std::nullopt;
        return QDateTime::fromMSecsSinceEpoch(*millis, Qt::UTC).toLocalTime();
    }
    const std::optional<QString> text = lidText(value);
    if (!text)
        return std::nullopt;
    QString iso = text->trimmed();
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(iso, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    if (parsed.timeSpec() != Qt::LocalTime)
        parsed = parsed.toLocalTime();
    return parsed;
}

LidItem LidItem::fromJson(const boost::json::value& value) {
    LidItem lid;
    const boost::json::value* values = lidField(value, "values");
    if (const boost::json::object* object = values ? values->if_object() : nullptr) {
        lid.values.reserve(static_cast<qsizetype>(object->size()));
        for (const auto& entry : *object)
            lid.values.append({toolkit::json::toQString(entry.key()), lidText(&entry.value()).value_or(QString())});
    }
    lid.id = lidTextOr(value, "id");
    const boost::json::value* timestamp = lidField(value, "timestamp");
    lid.timestamp = parseDate(timestamp ? timestamp : lidField(value, "createdAt"));
    lid.lidStatusId = lidOptionalText(value, "lidStatusId");
    lid.lidStatusName = lidOptionalText(value, "lidStatusName");
    lid.rejectionReasonId = lidOptionalText(value, "rejectionReasonId");
    lid.rejectionReasonName = lidOptionalText(value, "rejectionReasonName");
    lid.businessId = lidOptionalText(value, "businessId");
    lid.userName = lidOptionalText(value, "userName");
    lid.responsibleUserId = lidOptionalText(value, "responsibleUserId");
    lid.responsibleUserName = lidOptionalText(value, "responsibleUserName");
    if (const boost::json::value* callback = lidField(value, "callbackAt")) {
        lid.callbackAt = parseDate(callback);
    } else if (const std::optional<QString> inValues = lidValue(lid.values, QStringLiteral("callbackAt"))) {
        const boost::json::value text = toJsonString(*inValues);
        lid.callbackAt = parseDate(&text);
    }
    lid.description = lidOptionalText(value, "description");
    if (!lid.description)
        lid.description = lidValue(lid.values, QStringLiteral("description"));
    lid.externalFormId = lidOptionalText(value, "externalFormId");
    lid.externalFormName = lidOptionalText(value, "externalFormName");
    lid.externalAdId = lidOptionalText(value, "externalAdId");
    lid.externalAdName = lidOptionalText(value, "externalAdName");
    lid.externalAdCaption = lidOptionalText(value, "externalAdCaption");
    lid.externalPageId = lidOptionalText(value, "externalPageId");
    if (const std::optional<qint64> probability = lidIntegerText(lidField(value, "purchaseProbability")))
        lid.purchaseProbability = clampToInt(*probability);
    const boost::json::value* recordings = lidField(value, "callRecordings");
    if (const boost::json::array* list = recordings ? recordings->if_array() : nullptr) {
        for (const boost::json::value& entry : *list) {
            if (!entry.is_object())
                continue;
            LidCallRecording recording = LidCallRecording::fromJson(entry);
            if (!recording.id.isEmpty())
                lid.callRecordings.append(std::move(recording));
        }
    }
    return lid;
}

LidItem LidItem::copyWith(const LidItemChanges& changes) const {
    LidItem copy = *this;
    const auto take = [](auto& field, const auto& given) {
        if (given)
            field = *given;
    };
    take(copy.timestamp, changes.timestamp);
    take(copy.lidStatusId, changes.lidStatusId);
    take(copy.lidStatusName, changes.lidStatusName);
    take(copy.rejectionReasonId, changes.rejectionReasonId);
    take(copy.rejectionReasonName, changes.rejectionReasonName);
    take(copy.businessId, changes.businessId);
    take(copy.userName, changes.userName);
    take(copy.responsibleUserId, changes.responsibleUserId);
    take(copy.responsibleUserName, changes.responsibleUserName);
    take(copy.callbackAt, changes.callbackAt);
    take(copy.description, changes.description);
    take(copy.externalFormId, changes.externalFormId);
    take(copy.externalFormName, changes.externalFormName);
    take(copy.externalAdId, changes.externalAdId);
    take(copy.externalAdName, changes.externalAdName);
    take(copy.externalAdCaption, changes.externalAdCaption);
    take(copy.externalPageId, changes.externalPageId);
    take(copy.purchaseProbability, changes.purchaseProbability);
    if (changes.callRecordings)
        copy.callRecordings = *changes.callRecordings;
    if (changes.values)
        copy.values = *changes.values;
    if (changes.clearResponsible) {
        copy.responsibleUserId.reset();
        copy.responsibleUserName.reset();
    }
    if (changes.clearCallbackAt)
        copy.callbackAt.reset();
    if (changes.clearRejectionReason) {
        copy.rejectionReasonId.reset();
        copy.rejectionReasonName.reset();
    }
    return copy;
}

LidItem LidItem::mergeDetails(const LidItem& details) const {
    LidItem merged = *this;
    if (merged.id.isEmpty())
        merged.id = details.id;
    const auto detailsWin = [](auto& field, const auto& fromDetails) {
        if (fromDetails)
            field = fromDetails;
    };
    detailsWin(merged.responsibleUserId, details.responsibleUserId);
    detailsWin(merged.responsibleUserName, details.responsibleUserName);
    detailsWin(merged.callbackAt, details.callbackAt);
    detailsWin(merged.description, details.description);
    const auto boardWins = [](auto& field, const auto& fromDetails) {
        if (!field)
            field = fromDetails;
    };
    boardWins(merged.timestamp, details.timestamp);
    boardWins(merged.lidStatusId, details.lidStatusId);
    boardWins(merged.lidStatusName, details.lidStatusName);
    boardWins(merged.rejectionReasonId, details.rejectionReasonId);
    boardWins(merged.rejectionReasonName, details.rejectionReasonName);
    boardWins(merged.businessId, details.businessId);
    boardWins(merged.userName, details.userName);
    boardWins(merged.externalFormId, details.externalFormId);
    boardWins(merged.externalFormName, details.externalFormName);
    boardWins(merged.externalAdId, details.externalAdId);
    boardWins(merged.externalAdName, details.externalAdName);
    boardWins(merged.externalAdCaption, details.externalAdCaption);
    boardWins(merged.externalPageId, details.externalPageId);
    boardWins(merged.purchaseProbability, details.purchaseProbability);
    if (!details.callRecordings.isEmpty())
        merged.callRecordings = details.callRecordings;
    for (const auto& [key, text] : details.values)
        setLidValue(merged.values, key, text);
    return merged;
}

int LidStatus::asInt(const boost::json::value* value, int fallback) {
    const std::optional<qint64> number = lidLenientInteger(value);
    return number ? clampToInt(*number) : fallback;
}

bool LidStatus::asBool(const boost::json::value* value, bool fallback) {
    if (!value || value->is_null())
        return fallback;
    if (value->is_bool())
        return value->as_bool();
    const QString text = lidText(value).value_or(QString()).toLower();
    if (text == u"true")
        return true;
    if (text == u"false")
        return false;
    return fallback;
}

LidStatus LidStatus::fromJson(const boost::json::value& value) {
    LidStatus status;
    status.id = lidTextOr(value, "id");
    status.name = lidTextOr(value, "name");
    status.sort = asInt(lidField(value, "sort"), 1);
    status.increase = asBool(lidField(value, "increase"), true);
    status.saleStatus = asBool(lidField(value, "saleStatus"), false);
    status.numberOfLids = asInt(lidField(value, "numberOfLids"), 0);
    status.hidden = asBool(lidField(value, "hidden"), false);
    status.callbackRequired = asBool(lidField(value, "callbackRequired"), false);
    status.color = lidOptionalText(value, "color");
    status.businessId = lidBusinessId(value);
    status.originalName = lidOptionalText(value, "originalName");
    if (!status.originalName)
        status.originalName = lidOptionalText(value, "orginalName");
    return status;
}

boost::json::object LidStatus::toPostJson(const QString& businessIdGiven) const {
    boost::json::object body;
    body["name"] = toJsonString(name);
    body["color"] = optionalJson(color);
    body["businessId"] = toJsonString(businessIdFor(businessId, businessIdGiven));
    body["sort"] = sort;
    body["increase"] = increase;
    body["saleStatus"] = saleStatus;
    body["callbackRequired"] = callbackRequired;
    return body;
}

bool LidStatus::isRejection() const {
    const QString rejection = QStringLiteral("rejection");
    return (originalName && originalName->trimmed().toLower() == rejection) || name.trimmed().toLower() == rejection;
}

LidSource LidSource::fromJson(const boost::json::value& value) {
    LidSource source;
    source.id = lidTextOr(value, "id");
    source.name = lidOptionalText(value, "name").value_or(lidTextOr(value, "title"));
    source.businessId = lidBusinessId(value);
    return source;
}

boost::json::object LidSource::toPostJson(const QString& businessIdGiven) const {
    boost::json::object body;
    body["name"] = toJsonString(name);
    body["businessId"] = toJsonString(businessIdFor(businessId, businessIdGiven));
    return body;
}

QList<QString> LidField::parseOptions(const boost::json::value* value) {
    QList<QString> options;
    if (!value || value->is_null())
        return options;
    if (const boost::json::string* text = value->if_string()) {
        static const QRegularExpression separators(QStringLiteral("[,;\\r\\n]"));
        for (const QString& piece : toolkit::json::toQString(*text).split(separators)) {
            const QString trimmed = piece.trimmed();
            if (!trimmed.isEmpty())
                options.append(trimmed);
        }
        return options;
    }
    if (const boost::json::array* list = value->if_array()) {
        for (const boost::json::value& entry : *list) {
            const QString trimmed = lidText(&entry).value_or(QString()).trimmed();
            if (!trimmed.isEmpty())
                options.append(trimmed);
        }
    }
    return options;
}

LidField LidField::fromJson(const boost::json::value& value) {
    LidField field;
    field.id = lidTextOr(value, "id");
    std::optional<QString> name = lidOptionalText(value, "name");
    if (!name)
        name = lidOptionalText(value, "label");
    field.name = name.value_or(lidTextOr(value, "title"));
    field.valueType = lidOptionalText(value, "valueType").value_or(lidTextOr(value, "type", QStringLiteral("TEXT")));
    const boost::json::value* selected = lidField(value, "tanlangan");
    field.tanlangan = selected && selected->is_bool() && selected->as_bool();
    field.options = parseOptions(lidField(value, "options"));
    field.businessId = lidBusinessId(value);
    return field;
}

boost::json::object LidField::toPostJson(const QString& businessIdGiven) const {
    boost::json::object body;
    body["name"] = toJsonString(name);
    body["valueType"] = toJsonString(valueType);
    body["businessId"] = toJsonString(businessIdFor(businessId, businessIdGiven));
    body["tanlangan"] = tanlangan;
    boost::json::array list;
    for (const QString& option : options)
        list.emplace_back(toJsonString(option));
    body["options"] = std::move(list);
    return body;
}

LidRejectionReason LidRejectionReason::fromJson(const boost::json::value& value) {
    LidRejectionReason reason;
    reason.id = lidTextOr(value, "id");
    reason.name = lidTextOr(value, "name");
    reason.businessId = lidBusinessId(value);
    const boost::json::value* active = lidField(value, "active");
    reason.active = !(active && active->is_bool() && !active->as_bool());
    return reason;
}

boost::json::object LidRejectionReason::toPostJson(const QString& businessIdGiven) const {
    boost::json::object body;
    body["name"] = toJsonString(name);
    body["businessId"] = toJsonString(businessIdFor(businessId, businessIdGiven));
    body["active"] = active;
    return body;
}

LidResponsibleUser LidResponsibleUser::fromJson(const boost::json::value& value) {
    LidResponsibleUser user;
    user.id = lidTextOr(value, "id");
    QStringList parts;
    for (const std::string_view key : {std::string_view("firstName"), std::string_view("lastName")}) {
        const QString part = lidTextOr(value, key).trimmed();
        if (!part.isEmpty())
            parts.append(part);
    }
    user.name = parts.join(QLatin1Char(' ')).trimmed();
    if (user.name.isEmpty())
        user.name = lidTextOr(value, "username").trimmed();
    if (user.name.isEmpty())
        user.name = lidTextOr(value, "phoneNumber");
    return user;
}

MetaLidFilterOption MetaLidFilterOption::fromJson(const boost::json::value& value) {
    MetaLidFilterOption option;
    option.id = lidTextOr(value, "id");
    const QString name = lidTextOr(value, "name").trimmed();
    option.name = name.isEmpty() ? option.id : name;
    option.count = clampToInt(lidIntegerText(lidField(value, "count")).value_or(0));
    return option;
}

MetaLeadSyncResult MetaLeadSyncResult::fromJson(const boost::json::value* object, QString message) {
    MetaLeadSyncResult result;
    result.message = std::move(message);
    if (!object || !object->is_object())
        return result;
    result.forms = LidStatus::asInt(lidField(*object, "forms"));
    result.metaLeads = LidStatus::asInt(lidField(*object, "metaLeads"));
    result.saved = LidStatus::asInt(lidField(*object, "saved"));
    result.duplicates = LidStatus::asInt(lidField(*object, "duplicates"));
    result.failed = LidStatus::asInt(lidField(*object, "failed"));
    return result;
}

QString MetaLeadSyncResult::summary() const {
    return QStringLiteral("%1. Saqlandi: %2, mavjud: %3, xato: %4, Meta lead: %5, forma: %6")
        .arg(message, QString::number(saved), QString::number(duplicates), QString::number(failed),
             QString::number(metaLeads), QString::number(forms));
}

}  // namespace kavsar::leads
