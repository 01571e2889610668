#include "features/assistant/answers/custom_answer_matching.h"

#include <algorithm>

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

qsizetype sharedCount(const std::vector<int>& a, const std::vector<int>& b) {
    qsizetype common = 0;
    auto left = a.begin();
    auto right = b.begin();
    while (left != a.end() && right != b.end()) {
        if (*left < *right) {
            ++left;
        } else if (*right < *left) {
            ++right;
        } else {
            ++common;
            ++left;
            ++right;
        }
    }
    return common;
}

// Jaccard and Dice of two word sets from their sizes and the count they share.
std::pair<double, double> similarities(qsizetype a, qsizetype b, qsizetype common) {
    if (a == 0 && b == 0)
        return {0, 0};
    const double all = static_cast<double>(a + b - common);
    return {all == 0 ? 0 : static_cast<double>(common) / all,
            2.0 * static_cast<double>(common) / static_cast<double>(a + b)};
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
        entry.questionWords = wordsOf(tokenSet(response.question), true);
        entry.keywordWords = wordsOf(tokenSet(response.keywords.value_or(QString())), true);
        entry.lowerKeywords = response.keywords.value_or(QString()).toLower();
        entry.hasRoute = isRouteAction(response.actionType);
        entry.hasAnswer = !response.answer.trimmed().isEmpty();
        m_entries.push_back(std::move(entry));
    }
}

CustomAnswerIndex::Words CustomAnswerIndex::wordsOf(const QSet<QString>& tokens, bool learn) {
    Words words;
    for (const QString& token : tokens) {
        auto found = m_wordNumbers.constFind(token);
        if (found == m_wordNumbers.constEnd() && learn)
            found = m_wordNumbers.insert(token, static_cast<int>(m_wordNumbers.size()));
        words.known.push_back(found.value());
    }
    std::sort(words.known.begin(), words.known.end());
    return words;
}

CustomAnswerIndex::Words CustomAnswerIndex::wordsOf(const QSet<QString>& tokens) const {
    Words words;
    for (const QString& token : tokens) {
        const auto found = m_wordNumbers.constFind(token);
        if (found == m_wordNumbers.constEnd())
            ++words.unknown;
        else
            words.known.push_back(found.value());
    }
    std::sort(words.known.begin(), words.known.end());
    return words;
}

CustomAnswerIndex::Query CustomAnswerIndex::queryOf(const QString& text) const {
    return {normalForm(text), wordsOf(tokenSet(text))};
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

double CustomAnswerIndex::scoreOf(qsizetype index, const QString& question) const {
    return scoreOf(index, queryOf(question));
}

double CustomAnswerIndex::scoreOf(qsizetype index, const Query& query) const {
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    double score = query.normal == entry.normalQuestion ? 1.0 : 0.0;
    if (eitherContains(query.normal, entry.normalQuestion))
        score += 0.6;
    const auto [questionJaccard, questionDice] =
        similarities(query.words.size(), entry.questionWords.size(), sharedCount(query.words.known, entry.questionWords.known));
    score += 0.7 * questionJaccard + 0.3 * questionDice;
    if (entry.keywordWords.size() > 0) {
        const auto [keywordJaccard, keywordDice] = similarities(
            query.words.size(), entry.keywordWords.size(), sharedCount(query.words.known, entry.keywordWords.known));
        score += 0.4 * keywordJaccard + 0.2 * keywordDice;
    }
    if (query.normal.size() < 4)
        score -= 0.2;
    return score;
}

std::optional<CustomAIResponseModel> CustomAnswerIndex::findByScore(const QString& text) const {
    if (m_responses.isEmpty())
        return std::nullopt;
    const Query query = queryOf(text);
    std::optional<qsizetype> best;
    double bestScore = -1e9;
    for (qsizetype at = 0; at < m_responses.size(); ++at) {
        if (!m_entries[static_cast<std::size_t>(at)].hasAnswer)
            continue;
        const double score = scoreOf(at, query);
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
