#pragma once

#include "features/assistant/answers/custom_answer_matching.h"
#include "features/assistant/chat/assistant_history.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class OpenAIService;
struct ChatCompletionMessage;
}  // namespace kavsar

namespace kavsar::assistant {

// The answer of a "#" or "@" question with the record it names.
struct TaggedAnswer {
    QString text;
    std::optional<QString> customerId;
    std::optional<QString> productId;
};

// What the conversation asks of its surroundings.
struct AssistantChatHooks {
    // The customer and product questions; none when they do not answer. Either may throw.
    std::function<QCoro::Task<std::optional<TaggedAnswer>>(QString question)> customerQuestion;
    std::function<QCoro::Task<std::optional<TaggedAnswer>>(QString question)> productQuestion;
    // Runs a found answer's action; not waited for.
    std::function<void(QString actionType, QString actionTarget)> runAction;
    // The interface's language code at the moment of asking.
    std::function<QString()> languageCode;
};

// The assistant's conversation and the road of one question: the customer and product
// questions, the custom answers with an action, any custom answer by score, and only then
// the chat-completion service with a rolling summary of what was trimmed away. The
// conversation and the summary are kept in the preferences store after every change.
class AssistantChat : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kHistoryCap = 200;
    static constexpr qsizetype kContextMessages = 8;

    AssistantChat(QSettings& store, OpenAIService& completion, AssistantChatHooks hooks, QObject* parent = nullptr);
    ~AssistantChat() override;

    const QList<AssistantMessage>& messages() const { return m_messages; }
    const QString& rollingSummary() const { return m_rollingSummary; }
    bool isTyping() const { return m_typing; }
    const CustomAnswerIndex& customAnswers() const { return m_index; }

    // Reads the stored conversation and summary; messages already sent stay in front.
    void loadHistory();
    void setCustomResponses(CustomAIResponses responses);
    void setUserNames(QString fullName, QString businessName);

    // Runs the road for `text`; blank text does nothing. Completes when its answer is in.
    QCoro::Task<void> send(QString text);
    // Adds an answer of the assistant (an action's confirmation) and saves.
    void addAnswer(const QString& text, std::optional<QString> customerId = std::nullopt,
                   std::optional<QString> productId = std::nullopt);
    // Empties the conversation and its stored form; the summary stays.
    void clear();

    // The messages of a chat-completion request as the list stands now.
    QList<ChatCompletionMessage> requestMessages() const;

Q_SIGNALS:
    void messagesChanged();
    void typingChanged(bool typing);
    void summaryFinished();

private:
    void append(AssistantMessage message);
    void setTyping(bool typing);
    void saveMessages() const;
    QCoro::Task<void> summariseAndTrim();
    QString languageCode() const;

    AssistantHistoryStore m_store;
    QPointer<OpenAIService> m_completion;
    AssistantChatHooks m_hooks;
    QList<AssistantMessage> m_messages;
    QString m_rollingSummary;
    CustomAnswerIndex m_index;
    QString m_fullName;
    QString m_businessName;
    bool m_typing = false;
    bool m_summarising = false;
};

}  // namespace kavsar::assistant
