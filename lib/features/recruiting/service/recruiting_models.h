#pragma once

// The records of the recruiting interface: vacancies, funnel statuses, applications and their
// pages, status changes, the bot settings with its cameras, and the AI question generation.
//
// The readers are forgiving on purpose: a value of the wrong kind, or a missing key, gives the
// field's default, so one odd field from the server shows as a default instead of breaking a
// whole page. Only an answer whose overall shape is wrong (an object where a list belongs) fails.

#include "kit/style/data_colours.h"

#include <boost/describe/class.hpp>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::recruiting {

struct RecruitingVacancyDto {
    std::optional<QString> id;
    QString businessId;
    std::optional<QString> roleId;
    QString roleName;
    std::optional<QString> aiPrompt;
    std::optional<qint64> requiredCount;
    bool active = true;
    QStringList questions;

    static RecruitingVacancyDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const RecruitingVacancyDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(RecruitingVacancyDto, (),
                      (id, businessId, roleId, roleName, aiPrompt, requiredCount, active, questions))

struct RecruitingStatusDto {
    QString id;
    QString name;
    QString color = StatusPalette::recruiting();
    qint64 sort = 0;
    std::optional<QString> originalName;
    bool increase = true;
    QString businessId;
    qint64 numberOfApplications = 0;

    static RecruitingStatusDto fromJson(const boost::json::value& value);
    // Only what the server takes for a new or edited status.
    boost::json::object toPostJson() const;
    bool operator==(const RecruitingStatusDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(RecruitingStatusDto, (), (name, color, sort, increase, businessId))

struct RecruitingApplicationDto {
    std::optional<QString> id;
    std::optional<QString> businessId;
    std::optional<QString> vacancyId;
    std::optional<QString> vacancyName;
    std::optional<QString> fullName;
    std::optional<QString> phoneNumber;
    std::optional<double> matchPercent;
    std::optional<QString> statusId;
    std::optional<QString> statusName;
    std::optional<QString> resumeJson;
    std::optional<QDateTime> createdAt;
    std::optional<QString> matchAnalysis;
    std::optional<QString> photoAttachmentId;
    std::optional<QDateTime> inviteDateTime;
    std::optional<QString> inviteDescription;

    static RecruitingApplicationDto fromJson(const boost::json::value& value);
    RecruitingApplicationDto copyWith(const QString& newStatusId, std::optional<QString> newStatusName = std::nullopt,
                                      std::optional<QDateTime> newInviteDateTime = std::nullopt,
                                      std::optional<QString> newInviteDescription = std::nullopt) const;
    // "2025-03-07 09:05", none without a date-time; the parts as the server sent them.
    std::optional<QString> createdAtText() const;
    std::optional<QString> inviteDateTimeText() const;
    bool operator==(const RecruitingApplicationDto&) const = default;
};
// The fields read by their type; the résumé and the two date-times are read by hand.
BOOST_DESCRIBE_STRUCT(RecruitingApplicationDto, (),
                      (id, businessId, vacancyId, vacancyName, fullName, phoneNumber, matchPercent, statusId,
                       statusName, matchAnalysis, photoAttachmentId, inviteDescription))

struct RecruitingApplicationPageResult {
    QList<RecruitingApplicationDto> content;
    qint64 page = 0;
    qint64 totalPages = 1;
    qint64 totalElements = 0;
    bool last = true;

    static RecruitingApplicationPageResult fromJson(const boost::json::value& value);
    bool operator==(const RecruitingApplicationPageResult&) const = default;
};

struct RecruitingApplicationStatusChangeReq {
    QString statusId;
    std::optional<QDateTime> inviteDateTime;
    std::optional<QString> inviteDescription;
    std::optional<QString> probationRoleId;
    std::optional<QStringList> probationBranchIds;

    // The keys that hold a value; a change without details is {"statusId"} alone.
    boost::json::object toJson() const;
    bool operator==(const RecruitingApplicationStatusChangeReq&) const = default;
};

struct HikvisionDeviceDto {
    std::optional<QString> name;
    std::optional<QString> macAddress;

    static HikvisionDeviceDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const HikvisionDeviceDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(HikvisionDeviceDto, (), (name, macAddress))

struct RecruitingBotSettingsDto {
    std::optional<QString> id;
    QString businessId;
    std::optional<QString> botUsername;
    std::optional<QString> botToken;
    bool enabled = false;
    bool askPhoto = false;
    std::optional<QString> welcomeText;
    std::optional<QString> baseSystemPrompt;
    std::optional<QString> hikvisionWebhookToken;
    QList<HikvisionDeviceDto> devices;

    static RecruitingBotSettingsDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const RecruitingBotSettingsDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(RecruitingBotSettingsDto, (),
                      (id, businessId, botUsername, botToken, enabled, askPhoto, welcomeText, baseSystemPrompt,
                       hikvisionWebhookToken, devices))

struct AiGenerateVacancyReq {
    QString roleName;
    QStringList currentQuestions;

    boost::json::object toJson() const;
};
BOOST_DESCRIBE_STRUCT(AiGenerateVacancyReq, (), (roleName, currentQuestions))

struct AiGenerateVacancyRes {
    QStringList questions;
    QString aiPrompt;

    static AiGenerateVacancyRes fromJson(const boost::json::value& value);
    bool operator==(const AiGenerateVacancyRes&) const = default;
};

// The date-time of the recruiting answers: ISO-8601 text, or [year, month, day, hour, minute,
// second(, nanoseconds)] as local time; none for anything else.
std::optional<QDateTime> readRecruitingDateTime(const boost::json::value& value);
// Year-month-day hour:minute, as the cards and the invite dialog show it.
QString recruitingDateTimeText(const QDateTime& dateTime);

}  // namespace kavsar::recruiting
