#include "features/assistant/answers/custom_answer_matching.h"

namespace kavsar::assistant {

namespace {

bool isKeptSign(char32_t code) {
    if (code == U'#' || code == U'@')
        return true;
    const QChar::Category category = QChar::category(code);
    switch (category) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

bool isSpaceCode(char32_t code) {
    return QChar::isSpace(code);
}

qsizetype intersectionSize(const QSet<QString>& a, const QSet<QString>& b) {
    const QSet<QString>& smaller = a.size() <= b.size() ? a : b;
    const QSet<QString>& larger = a.size() <= b.size() ? b : a;
    qsizetype common = 0;
    for (const QString& word : smaller)
        common += larger.contains(word) ? 1 : 0;
    return common;
}

bool eitherContains(const QString& a, const QString& b) {
    return a.contains(b) || b.contains(a);
}

}  // namespace

QString normalForm(const QString& text) {
    const QString lower = text.toLower();
    QString result;
    result.reserve(lower.size());
    bool pendingBlank = false;
    const qsizetype size = lower.size();
    for (qsizetype at = 0; at < size;) {
        char32_t code = lower.at(at).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(code) && at + 1 < size && lower.at(at + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(lower.at(at), lower.at(at + 1));
            width = 2;
        }
        if (isSpaceCode(code) || !isKeptSign(code)) {
            pendingBlank = true;
        } else {
            if (pendingBlank && !result.isEmpty())
                result += QLatin1Char(' ');
            pendingBlank = false;
            result += lower.mid(at, width);
        }
        at += width;
    }
    return result;
}

QSet<QString> tokenSet(const QString& text) {
    QSet<QString> tokens;
    for (const QString& word : normalForm(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        tokens.insert(word);
    return tokens;
}

double jaccard(const QSet<QString>& a, const QSet<QString>& b) {
    if (a.isEmpty() && b.isEmpty())
        return 0;
    const qsizetype common = intersectionSize(a, b);
    const qsizetype all = a.size() + b.size() - common;
    return all == 0 ? 0 : static_cast<double>(common) / static_cast<double>(all);
}

double dice(const QSet<QString>& a, const QSet<QString>& b) {
    if (a.isEmpty() && b.isEmpty())
        return 0;
    return 2.0 * static_cast<double>(intersectionSize(a, b)) / static_cast<double>(a.size() + b.size());
}

bool isRouteAction(const std::optional<QString>& actionType) {
    if (!actionType)
        return false;
    const QString type = actionType->trimmed().toLower();
    return type == QLatin1String("navigate") || type == QLatin1String("open_url") ||
           type == QLatin1String("open_dialog") || type == QLatin1String("dialog");
}

CustomAnswerIndex::CustomAnswerIndex(CustomAIResponses responses) : m_responses(std::move(responses)) {
    m_entries.reserve(static_cast<std::size_t>(m_responses.size()));
    for (const CustomAIResponseModel& response : m_responses) {
        Entry entry;
        entry.normalQuestion = normalForm(response.question);
        entry.questionTokens = tokenSet(response.question);
        entry.keywordTokens = tokenSet(response.keywords.value_or(QString()));
        entry.lowerKeywords = response.keywords.value_or(QString()).toLower();
        entry.hasRoute = isRouteAction(response.actionType);
        entry.hasAnswer = !response.answer.trimmed().isEmpty();
        m_entries.push_back(std::move(entry));
    }
}

std::optional<CustomAIResponseModel> CustomAnswerIndex::findWithAction(const QString& text) const {
    if (m_responses.isEmpty())
        return std::nullopt;
    const QString q = normalForm(text);
    for (std::size_t at = 0; at < m_entries.size(); ++at) {
        if (m_entries[at].hasRoute && m_entries[at].normalQuestion == q)
            return m_responses[static_cast<qsizetype>(at)];
    }
    for (std::size_t at = 0; at < m_entries.size(); ++at) {
        const Entry& entry = m_entries[at];
        if (!entry.hasRoute)
            continue;
        if (!entry.normalQuestion.isEmpty() && eitherContains(q, entry.normalQuestion))
            return m_responses[static_cast<qsizetype>(at)];
        if (!entry.lowerKeywords.isEmpty() && eitherContains(q, entry.lowerKeywords))
            return m_responses[static_cast<qsizetype>(at)];
    }
    return std::nullopt;
}

double CustomAnswerIndex::scoreOf(qsizetype index, const QString& normalQuestion,
                                  const QSet<QString>& questionTokens) const {
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    double score = normalQuestion == entry.normalQuestion ? 1.0 : 0.0;
    if (eitherContains(normalQuestion, entry.normalQuestion))
        score += 0.6;
    score += 0.7 * jaccard(questionTokens, entry.questionTokens) + 0.3 * dice(questionTokens, entry.questionTokens);
    if (!entry.keywordTokens.isEmpty())
        score += 0.4 * jaccard(questionTokens, entry.keywordTokens) + 0.2 * dice(questionTokens, entry.keywordTokens);
    if (normalQuestion.size() < 4)
        score -= 0.2;
    return score;
}

std::optional<CustomAIResponseModel> CustomAnswerIndex::findByScore(const QString& text) const {
    if (m_responses.isEmpty())
        return std::nullopt;
    const QString qn = normalForm(text);
    const QSet<QString> qt = tokenSet(text);
    std::optional<qsizetype> best;
    double bestScore = -1e9;
    for (qsizetype at = 0; at < m_responses.size(); ++at) {
        if (!m_entries[static_cast<std::size_t>(at)].hasAnswer)
            continue;
        const double score = scoreOf(at, qn, qt);
        if (score > bestScore) {
            best = at;
            bestScore = score;
        }
    }
    if (!best || bestScore < kAcceptedScore)
        return std::nullopt;
    return m_responses[*best];
}

QString renderBackendAnswer(QString answer, const QString& fullName, const QString& businessName) {
    if (!fullName.isEmpty())
        answer.replace(QStringLiteral("$fullName"), fullName);
    if (!businessName.isEmpty())
        answer.replace(QStringLiteral("$businessName"), businessName);
    return answer;
}

}  // namespace kavsar::assistant
