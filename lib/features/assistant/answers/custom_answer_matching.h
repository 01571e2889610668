#pragma once

#include "features/assistant/answers/custom_ai_response_model.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace kavsar::assistant {

// Lower case, every run of signs that are neither letters, digits, white space, "#" nor "@"
// made one blank, white space runs made one blank, ends trimmed: "Qo‘shish?" -> "qo shish".
QString normalForm(const QString& text);
// The distinct words of the normal form.
QSet<QString> tokenSet(const QString& text);

// The action types the first stage looks for, compared lower-cased and trimmed.
bool isRouteAction(const std::optional<QString>& actionType);

// The custom answers read once for matching: each question's normal form and words, kept
// beside the list so that a question is matched without normalising every answer again.
class CustomAnswerIndex {
public:
    CustomAnswerIndex() = default;
    explicit CustomAnswerIndex(CustomAIResponses responses);

    const CustomAIResponses& responses() const { return m_responses; }

    // An answer with an action whose question equals, or contains or lies in, the question;
    // else whose keywords (lower-cased, as one text) do. The first in list order wins.
    std::optional<CustomAIResponseModel> findWithAction(const QString& text) const;
    // The best-scoring answer with a non-blank text, accepted from 0.48 up; the earliest of
    // equal scores.
    std::optional<CustomAIResponseModel> findByScore(const QString& text) const;
    // The score of one answer against a question, as findByScore adds it up.
    double scoreOf(qsizetype index, const QString& question) const;

    static constexpr double kAcceptedScore = 0.48;

private:
    // A text's words as the index's word numbers, sorted; words the index has never seen
    // cannot be shared with an answer and are only counted.
    struct Words {
        std::vector<int> known;
        qsizetype unknown = 0;
        qsizetype size() const { return static_cast<qsizetype>(known.size()) + unknown; }
    };
    struct Query {
        QString normal;
        Words words;
    };

    Words wordsOf(const QSet<QString>& tokens, bool learn);
    Words wordsOf(const QSet<QString>& tokens) const;
    Query queryOf(const QString& text) const;
    double scoreOf(qsizetype index, const Query& query) const;

    struct Entry {
        QString normalQuestion;
        Words questionWords;
        Words keywordWords;
        QString lowerKeywords;
        bool hasRoute = false;
        bool hasAnswer = false;
    };

    CustomAIResponses m_responses;
    std::vector<Entry> m_entries;
    QHash<QString, int> m_wordNumbers;
};

// "$fullName" and "$businessName" filled where the names are known.
QString renderBackendAnswer(QString answer, const QString& fullName, const QString& businessName);

}  // namespace kavsar::assistant
