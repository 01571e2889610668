#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar::audit {

// An audit question is a plain JSON object ("id", "text", "businessCategoryIds", "options");
// these read and write it the way the pages need.

// The three answers, in the order they are written.
inline const QStringList& answerTypes() {
    static const QStringList types{QStringLiteral("YES"), QStringLiteral("NO"), QStringLiteral("AVERAGE")};
    return types;
}

// One answer's part of the question form.
struct AnswerOption {
    QString answerType;
    QString recommendation;
    qint64 score = 0;
    std::optional<QString> attachmentId;

    bool operator==(const AnswerOption&) const = default;
};

// The form of a question: its text and one option per answer type.
struct QuestionForm {
    QString text;
    AnswerOption yes{QStringLiteral("YES"), {}, 0, std::nullopt};
    AnswerOption no{QStringLiteral("NO"), {}, 0, std::nullopt};
    AnswerOption average{QStringLiteral("AVERAGE"), {}, 0, std::nullopt};

    // Filled from a stored question; a later option of one type overrides an earlier one,
    // other types are skipped.
    static QuestionForm fromQuestion(const boost::json::object& question);
    AnswerOption& option(const QString& answerType);
    // {"businessCategoryIds", "text", "options": [YES, NO, AVERAGE]}.
    boost::json::object toBody(const QStringList& categoryIds) const;

    bool operator==(const QuestionForm&) const = default;
};

// Any JSON value as text: a string as it is, a number or flag in its JSON form, empty for
// null or absent.
QString jsonText(const boost::json::object& object, std::string_view key);
// The question's "text".
QString questionText(const boost::json::object& question);
// The question's option objects (non-objects skipped).
QList<boost::json::object> questionOptions(const boost::json::object& question);
// The first option whose "answerType" equals `answer` exactly.
std::optional<boost::json::object> exactOption(const boost::json::object& question, const QString& answer);
// Where an attachment's picture is read: the server base address + "/attachment/download/" + id.
QUrl attachmentAddress(const QUrl& apiBase, const QString& attachmentId);

// Questions handed over as Qt values (maps, lists, numbers) back as JSON objects; entries that
// are not maps are skipped.
QList<boost::json::object> questionsFromVariant(const QVariantList& questions);
// The questions as Qt values, the form in which a route hands them to the card page.
QVariantList questionsToVariant(const QList<boost::json::object>& questions);

}  // namespace kavsar::audit
