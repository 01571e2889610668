#pragma once

#include <QString>

#include <functional>
#include <optional>

class QRegularExpression;

namespace kavsar::assistant {

// Money as the tagged answers write it: rounded to whole so‘m, halves away from zero,
// digits grouped by three with ",": 7654321.6 -> "7,654,322".
QString formatAnswerMoney(double value);

// Every match of `pattern` in `text` replaced by the value of its token (the match with its
// lead character read as "$"); a token without a value stays as written.
QString replaceTokens(const QString& text, const QRegularExpression& pattern,
                      const std::function<std::optional<QString>(const QString& token)>& valueOf);

}  // namespace kavsar::assistant
