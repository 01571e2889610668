#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar {
class OpenAIService;
}

namespace kavsar::audit {

// The audit's classifier of free answers: asks the chat-completion service whether an answer
// to a question means yes, no or in between, and falls back on keywords whenever the service
// cannot say (no key, no connection, a refusal, an answer of another shape).
class OpenAIService : public QObject {
    Q_OBJECT

public:
    // `apiKey` and `baseUrl` as the assistant's client takes them.
    OpenAIService(std::optional<QString> apiKey, QUrl baseUrl, QObject* parent = nullptr);
    ~OpenAIService() override;

    // {"label": "YES" | "NO" | "AVERAGE", "confidence": number, "reason": text}, with any
    // further keys the service sent. Never throws.
    QCoro::Task<boost::json::object> classifyAnswer(QString question, QString answer);

    // The keyword rule alone.
    static boost::json::object fallbackHeuristics(const QString& answer);

private:
    ::kavsar::OpenAIService* m_client;
};

}  // namespace kavsar::audit
