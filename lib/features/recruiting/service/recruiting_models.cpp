#include "features/recruiting/service/recruiting_models.h"

#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"
#include "core/records/json/object_records.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <array>
#include <cmath>
#include <type_traits>

namespace kavsar::recruiting {

namespace {

using toolkit::json::toQString;

using toolkit::json::presentValue;

// Text only; any other kind counts as missing.
std::optional<QString> recruitingStrictText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return toQString(value->get_string());
}

// Text, a number or a boolean as its text; lists and objects count as missing.
std::optional<QString> recruitingTextForm(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value || value->is_array() || value->is_object())
        return std::nullopt;
    try {
        return toolkit::json::anyAsText(*value, key);
    } catch (const toolkit::json::JsonTypeError&) {
        return std::nullopt;
    }
}

std::optional<qint64> recruitingInteger(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    return value ? wholeNumberOf(*value) : std::nullopt;
}

std::optional<double> recruitingDecimal(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value || !value->is_number())
        return std::nullopt;
    const double number = value->to_number<double>();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

bool recruitingBoolean(const boost::json::object& object, std::string_view key, bool fallback) {
    const boost::json::value* value = presentValue(object, key);
    return value && value->is_bool() ? value->get_bool() : fallback;
}

QStringList recruitingTextList(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    QStringList texts;
    if (!value || !value->is_array())
        return texts;
    for (const boost::json::value& element : value->get_array()) {
        if (element.is_null())
            continue;
        try {
            texts.append(toolkit::json::anyAsText(element));
        } catch (const toolkit::json::JsonTypeError&) {
        }
    }
    return texts;
}

using TextRule = std::optional<QString> (*)(const boost::json::object&, std::string_view);

// One field by the forgiving rules, its texts by `text`: a count only from a whole number, a
// flag only from a boolean, a list of texts from the texts and numbers it holds, a list of
// records from the objects it holds. A text or flag whose value is missing or of another kind
// keeps its default.
template <typename Field>
void readForgivingField(const boost::json::object& object, std::string_view key, Field& field, TextRule text) {
    if constexpr (std::is_same_v<Field, QString>)
        field = text(object, key).value_or(field);
    else if constexpr (std::is_same_v<Field, std::optional<QString>>)
        field = text(object, key);
    else if constexpr (std::is_same_v<Field, std::optional<qint64>>)
        field = recruitingInteger(object, key);
    else if constexpr (std::is_same_v<Field, std::optional<double>>)
        field = recruitingDecimal(object, key);
    else if constexpr (std::is_same_v<Field, bool>)
        field = recruitingBoolean(object, key, field);
    else if constexpr (std::is_same_v<Field, QStringList>)
        field = recruitingTextList(object, key);
    else
        field = recordsOfObjects(presentValue(object, key), &Field::value_type::fromJson);
}

template <typename Record>
void readForgivingFields(const boost::json::object& object, Record& record, TextRule text) {
    forFields(record, [&](std::string_view key, auto& field) { readForgivingField(object, key, field, text); });
}

const boost::json::object& recruitingObjectOf(const boost::json::value& value, std::string_view what) {
    const boost::json::object* object = value.if_object();
    if (!object)
        throw toolkit::json::JsonTypeError(std::string(what), "object", toolkit::json::kindName(value));
    return *object;
}

std::optional<QString> recruitingResumeText(const boost::json::object& object) {
    const boost::json::value* value = presentValue(object, "resumeJson");
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return toQString(value->get_string());
    if (value->is_object() || value->is_array())
        return QString::fromStdString(toolkit::json::toText(*value));
    return std::nullopt;
}

std::optional<QDateTime> recruitingDateTimeField(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    return value ? readRecruitingDateTime(*value) : std::nullopt;
}

QString twoDigits(int number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

}  // namespace

std::optional<QDateTime> readRecruitingDateTime(const boost::json::value& value) {
    if (const boost::json::string* text = value.if_string()) {
        const QString iso = toQString(*text).trimmed();
        QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
        if (!parsed.isValid())
            return std::nullopt;
        return parsed;
    }
    const boost::json::array* parts = value.if_array();
    if (!parts || parts->size() < 6)
        return std::nullopt;
    std::array<qint64, 7> numbers{};
    const std::size_t used = std::min<std::size_t>(parts->size(), 7);
    for (std::size_t index = 0; index < used; ++index) {
        const boost::json::value& part = (*parts)[index];
        if (part.is_int64())
            numbers[index] = part.get_int64();
        else if (part.is_uint64() && part.get_uint64() < 4000000000ull)
            numbers[index] = qint64(part.get_uint64());
        else
            return std::nullopt;
    }
    const QDate date{int(numbers[0]), int(numbers[1]), int(numbers[2])};
    const QTime time{int(numbers[3]), int(numbers[4]), int(numbers[5]), int(numbers[6] / 1000000)};
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::LocalTime);
}

QString recruitingDateTimeText(const QDateTime& dateTime) {
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(date.year())
        .arg(twoDigits(date.month()), twoDigits(date.day()), twoDigits(time.hour()), twoDigits(time.minute()));
}

RecruitingVacancyDto RecruitingVacancyDto::fromJson(const boost::json::value& value) {
    const boost::json::object& object = recruitingObjectOf(value, "vacancy");
    RecruitingVacancyDto vacancy;
    readForgivingFields(object, vacancy, recruitingStrictText);
    return vacancy;
}

boost::json::object RecruitingVacancyDto::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

RecruitingStatusDto RecruitingStatusDto::fromJson(const boost::json::value& value) {
    const boost::json::object& object = recruitingObjectOf(value, "status");
    RecruitingStatusDto status;
    status.id = recruitingTextForm(object, "id").value_or(QString());
    status.name = recruitingTextForm(object, "name").value_or(QString());
    status.color = recruitingStrictText(object, "color").value_or(StatusPalette::recruiting());
    status.sort = recruitingInteger(object, "sort").value_or(0);
    status.originalName = recruitingStrictText(object, "originalName");
    status.increase = recruitingBoolean(object, "increase", true);
    status.businessId = recruitingStrictText(object, "businessId").value_or(QString());
    status.numberOfApplications = recruitingInteger(object, "numberOfApplications").value_or(0);
    return status;
}

boost::json::object RecruitingStatusDto::toPostJson() const {
    return toolkit::json::writeDescribed(*this);
}

RecruitingApplicationDto RecruitingApplicationDto::fromJson(const boost::json::value& value) {
    const boost::json::object& object = recruitingObjectOf(value, "application");
    RecruitingApplicationDto application;
    readForgivingFields(object, application, recruitingTextForm);
    application.resumeJson = recruitingResumeText(object);
    application.createdAt = recruitingDateTimeField(object, "createdAt");
    application.inviteDateTime = recruitingDateTimeField(object, "inviteDateTime");
    return application;
}

RecruitingApplicationDto RecruitingApplicationDto::copyWith(const QString& newStatusId,
                                                            std::optional<QString> newStatusName,
                                                            std::optional<QDateTime> newInviteDateTime,
                                                            std::optional<QString> newInviteDescription) const {
    RecruitingApplicationDto copy = *this;
    copy.statusId = newStatusId;
    if (newStatusName)
        copy.statusName = std::move(newStatusName);
    if (newInviteDateTime)
        copy.inviteDateTime = std::move(newInviteDateTime);
    if (newInviteDescription)
        copy.inviteDescription = std::move(newInviteDescription);
    return copy;
}

std::optional<QString> RecruitingApplicationDto::createdAtText() const {
    return createdAt ? std::optional<QString>(recruitingDateTimeText(*createdAt)) : std::nullopt;
}

std::optional<QString> RecruitingApplicationDto::inviteDateTimeText() const {
    return inviteDateTime ? std::optional<QString>(recruitingDateTimeText(*inviteDateTime)) : std::nullopt;
}

RecruitingApplicationPageResult RecruitingApplicationPageResult::fromJson(const boost::json::value& value) {
    const boost::json::object& object = recruitingObjectOf(value, "page");
    RecruitingApplicationPageResult page;
    page.content = recordsOfObjects(presentValue(object, "content"), &RecruitingApplicationDto::fromJson);
    page.page = recruitingInteger(object, "page").value_or(0);
    page.totalPages = recruitingInteger(object, "totalPages").value_or(1);
    page.totalElements = recruitingInteger(object, "totalElements").value_or(page.content.size());
    page.last = recruitingBoolean(object, "last", true);
    return page;
}

boost::json::object RecruitingApplicationStatusChangeReq::toJson() const {
    boost::json::object object;
    object["statusId"] = toolkit::json::toJsonString(statusId);
    if (inviteDateTime) {
        QString text = inviteDateTime->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        if (inviteDateTime->timeSpec() == Qt::UTC)
            text += QLatin1Char('Z');
        object["inviteDateTime"] = toolkit::json::toJsonString(text);
    }
    if (inviteDescription)
        object["inviteDescription"] = toolkit::json::toJsonString(*inviteDescription);
    if (probationRoleId)
        object["probationRoleId"] = toolkit::json::toJsonString(*probationRoleId);
    if (probationBranchIds)
        toolkit::json::put(object, "probationBranchIds", *probationBranchIds);
    return object;
}

HikvisionDeviceDto HikvisionDeviceDto::fromJson(const boost::json::value& value) {
    const boost::json::object& object = recruitingObjectOf(value, "device");
    return {recruitingTextForm(object, "name"), recruitingTextForm(object, "macAddress")};
}

boost::json::object HikvisionDeviceDto::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

RecruitingBotSettingsDto RecruitingBotSettingsDto::fromJson(const boost::json::value& value) {
    const boost::json::object& object = recruitingObjectOf(value, "settings");
    RecruitingBotSettingsDto settings;
    readForgivingFields(object, settings, recruitingStrictText);
    return settings;
}

boost::json::object RecruitingBotSettingsDto::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

boost::json::object AiGenerateVacancyReq::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

AiGenerateVacancyRes AiGenerateVacancyRes::fromJson(const boost::json::value& value) {
    const boost::json::object& object = recruitingObjectOf(value, "generation");
    AiGenerateVacancyRes result;
    result.questions = recruitingTextList(object, "questions");
    result.aiPrompt = recruitingTextForm(object, "aiPrompt").value_or(QString());
    return result;
}

}  // namespace kavsar::recruiting
