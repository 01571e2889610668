#include "features/assistant/chat/assistant_chat.h"

#include "core/ai/open_ai_service.h"
#include "core/repositories/failure_text.h"

#include <QCoroSignal>
#include <QLoggingCategory>

namespace kavsar::assistant {

namespace {

Q_LOGGING_CATEGORY(lcAssistantChat, "kavsar.assistant.chat")

// A question that a hook answers when the text holds its tag, before any other answer.
struct TaggedQuestion {
    QChar tag;
    std::function<QCoro::Task<std::optional<TaggedAnswer>>(QString question)> ask;
};

ChatCompletionMessage completionMessage(const AssistantMessage& message) {
    return {message.isUser ? QStringLiteral("user") : QStringLiteral("assistant"), message.text};
}

}  // namespace

AssistantChat::AssistantChat(QSettings& store, OpenAIService& completion, AssistantChatHooks hooks, QObject* parent)
    : QObject(parent), m_store(store), m_completion(&completion), m_hooks(std::move(hooks)) {}

AssistantChat::~AssistantChat() = default;

void AssistantChat::loadHistory() {
    const QList<AssistantMessage> stored = m_store.loadMessages();
    for (const AssistantMessage& message : stored)
        append(message);
    m_rollingSummary = m_store.loadSummary();
    Q_EMIT messagesChanged();
}

void AssistantChat::setCustomResponses(CustomAIResponses responses) {
    m_index = CustomAnswerIndex(std::move(responses));
}

void AssistantChat::setUserNames(QString fullName, QString businessName) {
    m_fullName = std::move(fullName);
    m_businessName = std::move(businessName);
}

QString AssistantChat::languageCode() const {
    return m_hooks.languageCode ? m_hooks.languageCode() : QStringLiteral("uz");
}

void AssistantChat::append(AssistantMessage message) {
    m_messages.push_back(std::move(message));
    while (m_messages.size() > kHistoryCap)
        m_messages.removeFirst();
}

void AssistantChat::setTyping(bool typing) {
    if (m_typing == typing)
        return;
    m_typing = typing;
    Q_EMIT typingChanged(typing);
}

void AssistantChat::saveMessages() const {
    m_store.saveMessages(m_messages);
}

void AssistantChat::addAnswer(const QString& text, std::optional<QString> customerId,
                              std::optional<QString> productId) {
    append(makeAssistantMessage(text, false, std::move(customerId), std::move(productId)));
    setTyping(false);
    Q_EMIT messagesChanged();
    saveMessages();
}

void AssistantChat::clear() {
    m_store.removeMessages();
    m_messages.clear();
    Q_EMIT messagesChanged();
}

QList<ChatCompletionMessage> AssistantChat::requestMessages() const {
    QList<ChatCompletionMessage> request;
    request.push_back({QStringLiteral("system"), assistantSystemPrompt(languageCode())});
    if (!m_rollingSummary.trimmed().isEmpty())
        request.push_back({QStringLiteral("system"),
                           QStringLiteral("Kontekst konspekti (oldingi suhbatdan siqilgan):\n") + m_rollingSummary});
    for (const AssistantMessage& message : m_messages)
        request.push_back(completionMessage(message));
    return request;
}

QCoro::Task<void> AssistantChat::send(QString text) {
    const QString question = text.trimmed();
    if (question.isEmpty())
        co_return;
    QPointer<AssistantChat> self(this);
    append(makeAssistantMessage(question, true));
    setTyping(true);
    Q_EMIT messagesChanged();
    saveMessages();
    try {
        // Each hook is copied into this frame, and with it the service it holds: an answer
        // that arrives after the chat has gone finds its service still there.
        const TaggedQuestion taggedQuestions[] = {{u'#', m_hooks.customerQuestion}, {u'@', m_hooks.productQuestion}};
        for (const TaggedQuestion& tagged : taggedQuestions) {
            if (!question.contains(tagged.tag) || !tagged.ask)
                continue;
            auto asking = tagged.ask(question);
            const std::optional<TaggedAnswer> answer = co_await std::move(asking);
            if (!self)
                co_return;
            if (answer) {
                addAnswer(answer->text, answer->customerId, answer->productId);
                co_return;
            }
        }
        if (const std::optional<CustomAIResponseModel> found = m_index.findWithAction(question)) {
            addAnswer(found->answer);
            if (found->actionType && found->actionTarget && m_hooks.runAction)
                m_hooks.runAction(*found->actionType, *found->actionTarget);
            co_return;
        }
        if (const std::optional<CustomAIResponseModel> found = m_index.findByScore(question)) {
            addAnswer(renderBackendAnswer(found->answer, m_fullName, m_businessName));
            co_return;
        }
        auto summarising = summariseAndTrim();
        co_await std::move(summarising);
        if (!self || !m_completion)
            co_return;
        auto asking = m_completion->sendMessages(requestMessages());
        const QString reply = co_await std::move(asking);
        if (!self)
            co_return;
        addAnswer(reply);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        // The service's own words stay; the client's and the reader's texts go to the log.
        addAnswer(QStringLiteral("Xatolik yuz berdi: ") + shownReason(error));
    }
}

QCoro::Task<void> AssistantChat::summariseAndTrim() {
    QPointer<AssistantChat> self(this);
    // One summary at a time: a second one would summarise the same messages again and then
    // drop the ones the first kept.
    while (self && m_summarising) {
        auto finished = qCoro(this, &AssistantChat::summaryFinished);
        co_await std::move(finished);
    }
    if (!self || m_messages.size() <= kContextMessages || !m_completion)
        co_return;
    m_summarising = true;
    QList<ChatCompletionMessage> older{{QStringLiteral("system"), assistantSystemPrompt(languageCode())}};
    const qsizetype olderCount = m_messages.size() - kContextMessages;
    for (qsizetype at = 0; at < olderCount; ++at)
        older.push_back(completionMessage(m_messages[at]));
    auto summarising = m_completion->summarizeHistory(older);
    const QString summary = co_await std::move(summarising);
    if (!self)
        co_return;
    if (!summary.trimmed().isEmpty()) {
        m_rollingSummary = joinSummaries(m_rollingSummary, summary);
        m_store.saveSummary(m_rollingSummary);
    } else {
        qCInfo(lcAssistantChat) << "The older conversation was trimmed without a summary";
    }
    if (m_messages.size() > kContextMessages)
        m_messages = m_messages.mid(m_messages.size() - kContextMessages);
    m_summarising = false;
    Q_EMIT messagesChanged();
    saveMessages();
    Q_EMIT summaryFinished();
}

}  // namespace kavsar::assistant
