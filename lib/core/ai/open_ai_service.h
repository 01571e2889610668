#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <stdexcept>

namespace kavsar {

class HttpClient;

// One role-tagged message of a conversation: role "system", "user" or "assistant". A null
// role or content (never set) counts as missing.
struct ChatCompletionMessage {
    QString role;
    QString content;

    bool operator==(const ChatCompletionMessage&) const = default;
};

// What a request asks of the service besides its messages.
struct ChatCompletionOptions {
    double temperature = 0.6;
    // The answer's format ("json_object"); empty: the service's own.
    QString responseFormat;
};

// A request the service did not answer as asked: no connection, a refusal, an answer of
// another shape, or no key to send. Its text is the cause in plain words, never the key.
class ChatCompletionError : public std::runtime_error {
public:
    explicit ChatCompletionError(const QString& message);

    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

// The client of the outside chat-completion service: POST "chat/completions" below its own
// base address (a deployment setting whose path is "/v1/"), with the bearer key the caller
// hands in. The key lives only in this object's memory: it is never logged, shown or stored,
// and the server's own token never goes here. Without a key nothing is sent and every call
// answers with the missing-key text. Each page makes its own instance; calls may overlap.
class OpenAIService : public QObject {
    Q_OBJECT

public:
    static constexpr char kModel[] = "gpt-4o-mini";
    static constexpr double kAnswerTemperature = 0.6;
    static constexpr double kSummaryTemperature = 0.2;

    // `apiKey`: the service's key as the environment file gives it; none or blank means
    // not configured. `baseUrl`: the service's address, ending in "/".
    OpenAIService(std::optional<QString> apiKey, QUrl baseUrl, QObject* parent = nullptr);
    ~OpenAIService() override;

    bool isConfigured() const { return !m_apiKey.isEmpty(); }
    // What the service says when it has no key.
    static QString missingKeyMessage();
    // The prefix of every failed answer of sendMessages.
    static QString failurePrefix();

    // The text of the first answer to `messages`, sent as they are; never throws: a failure
    // comes back as failurePrefix() + its cause, a null content as "".
    QCoro::Task<QString> sendMessages(QList<ChatCompletionMessage> messages);
    // A short summary of `messages`, "" when none could be made (a failure, or a message
    // without role or content).
    QCoro::Task<QString> summarizeHistory(QList<ChatCompletionMessage> messages);
    // `question` inside a short answer-style instruction in the language of `languageCode`
    // ("uz", "ru", else English; compared exactly).
    static QString wrapPromptWithLanguage(const QString& question, const QString& languageCode);

    // One request as the callers above make it: the first choice's content, none when the
    // service sent null. Throws ChatCompletionError on any failure, before sending anything
    // when there is no key.
    QCoro::Task<std::optional<QString>> complete(QList<ChatCompletionMessage> messages,
                                                 ChatCompletionOptions options);

private:
    QString m_apiKey;
    std::unique_ptr<HttpClient> m_http;
};

}  // namespace kavsar
