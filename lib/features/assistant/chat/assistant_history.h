#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

namespace kavsar::assistant {

// One entry of the assistant's conversation. The id is the program's own, for the list on
// screen: every message made in this run has a new one, also after the chat was cleared.
struct AssistantMessage {
    quint64 id = 0;
    QString text;
    bool isUser = false;
    bool isDelivered = false;
    // Only on the answer to a "#" or "@" question; never stored.
    std::optional<QString> customerId;
    std::optional<QString> productId;
};

// A message with the next id of this run.
AssistantMessage makeAssistantMessage(QString text, bool isUser, std::optional<QString> customerId = std::nullopt,
                                      std::optional<QString> productId = std::nullopt);

// The stored form of one message: {"text", "isUser", "isDelivered"}, in that order.
QString encodeStoredMessage(const AssistantMessage& message);
// The stored entries read back in order; an entry that is not such an object is skipped, so
// one damaged entry does not take the rest of the conversation with it.
QList<AssistantMessage> decodeStoredMessages(const QStringList& entries);

// The rolling summary with a new one appended after "\n---\n", keeping the last `limit`
// UTF-16 units; the cut never falls inside a character written as two units.
QString joinSummaries(const QString& summary, const QString& addition, qsizetype limit = 4000);

// The conversation and the rolling summary in the preferences store.
class AssistantHistoryStore {
public:
    static constexpr char kMessagesKey[] = "chat_messages";
    static constexpr char kSummaryKey[] = "chat_rolling_summary_v1";

    explicit AssistantHistoryStore(QSettings& store) : m_store(store) {}

    QList<AssistantMessage> loadMessages() const;
    void saveMessages(const QList<AssistantMessage>& messages) const;
    void removeMessages() const;
    QString loadSummary() const;
    void saveSummary(const QString& summary) const;

private:
    QSettings& m_store;
};

// The assistant's system prompt: "uz" the Uzbek, "ru" the Russian, any other code the English.
QString assistantSystemPrompt(const QString& languageCode);

}  // namespace kavsar::assistant
