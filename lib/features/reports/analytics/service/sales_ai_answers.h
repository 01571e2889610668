#pragma once

// What the AI analytics chat makes of the server's answers: the rows of a chart picked out of
// an answer's text, the extra data kept with an answer, the text of a failure, and the
// answer's text drawn with its light markup.

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>
#include <boost/json/object.hpp>

#include <exception>
#include <optional>

namespace kavsar::reports {

struct AnswerChartRow {
    QString name;
    double value = 0;

    bool operator==(const AnswerChartRow&) const = default;
};

// Lines of a label, a separator (":", "—" or "–") and a number, at most 12 of them; a "jami"
// (total) line before any other row is left out.
QList<AnswerChartRow> extractAnswerChartRows(const QString& answer);

// The tools' data merged (a later tool's key wins), with the suggested chart type and, for at
// least two rows, the chart rows of the answer's text; none when that leaves nothing.
std::optional<boost::json::object> richDataFromResponse(const boost::json::object& answer);

// The Uzbek text (a translation key) of a failure of asking or confirming, and what follows it
// as it is (the server's message, the failure's own text).
struct FriendlyError {
    QString key;
    QString detail;
};
FriendlyError friendlyError(const std::exception_ptr& failure);

// The message's text as rich text of our own: the text itself escaped, heading marks dropped,
// list marks as "• ", highlight lines (those that start with one of the report emoji) larger
// and bold, and "**...**" spans heaviest.
QString richAiTextHtml(const QString& text);

}  // namespace kavsar::reports
