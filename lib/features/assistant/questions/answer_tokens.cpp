#include "features/assistant/questions/answer_tokens.h"

#include <QRegularExpression>

#include <cmath>

namespace kavsar::assistant {

QString formatAnswerMoney(double value) {
    const qint64 whole = static_cast<qint64>(std::llround(value));
    QString digits = QString::number(whole < 0 ? -whole : whole);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

QString replaceTokens(const QString& text, const QRegularExpression& pattern,
                      const std::function<std::optional<QString>(const QString& token)>& valueOf) {
    QString result;
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += text.mid(from, match.capturedStart() - from);
        const QString token = QLatin1Char('$') + match.captured().mid(1);
        result += valueOf(token).value_or(match.captured());
        from = match.capturedEnd();
    }
    result += text.mid(from);
    return result;
}

}  // namespace kavsar::assistant
