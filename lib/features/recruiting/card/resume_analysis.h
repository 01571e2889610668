#pragma once

// The AI analysis the server stores with an application ("resumeJson"): one or more variants,
// each with the candidate's details, the requirements with a score, the interview answers and
// the AI's remarks. Read once when the analysis opens.

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::recruiting {

struct ResumeRequirementItem {
    QString requirement;
    std::optional<QString> type;
    std::optional<qint64> scorePercent;
};

struct ResumeAnswerItem {
    QString question;
    QString answer;
    std::optional<QString> shortAnswer;
};

struct ResumeVariant {
    std::optional<QString> vacancy;
    std::optional<QString> fullName;
    std::optional<qint64> age;
    std::optional<QString> city;
    std::optional<QString> phone;
    std::optional<double> overallMatchPercent;
    QList<ResumeRequirementItem> requirements;
    QList<ResumeAnswerItem> answers;
    std::optional<QString> strengths;
    std::optional<QString> risks;
    std::optional<QString> recommendation;
    std::optional<QString> summary;
    std::optional<QString> shortReview;
    std::optional<QString> candidateFacts;
};

// An array of variant objects (other elements skipped) or one variant object; anything else
// gives none.
QList<ResumeVariant> parseResumeVariants(const boost::json::value& decoded);
ResumeVariant parseSingleVariant(const boost::json::object& object);
// A whole number: integers as they are, other numbers cut toward zero, text read as a whole
// number; none for anything else.
std::optional<qint64> tryParseResumeInt(const boost::json::value& value);
// The text form of any JSON value: numbers in their shortest form (85.0), lists in brackets,
// objects in braces.
QString resumeTextForm(const boost::json::value& value);

}  // namespace kavsar::recruiting
