#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::audit {

class OpenAIService;

enum class ChatRole { user, assistant };

// One message of the audit chat. The chat never changes a message in place: a message
// that gains its picture is replaced by a copy under the same id.
struct ChatItem {
    QString id;
    ChatRole role = ChatRole::assistant;
    QString text;
    // The chat's own lines name their translation key (and what goes before its text, such as
    // an answer's mark), so a page says them in the interface language; `text` holds the
    // Uzbek. Empty for the visitor's messages and the server's texts.
    QString key;
    QString keyLead;
    bool isQuestion = false;
    bool animate = false;
    std::optional<QString> imageUrl;
    // The stored attachment behind `imageUrl`, read through the server's own client.
    QString attachmentId;
    std::optional<QString> youtubeUrl;
    // Run by the message's bubble once its text has typed out; may be empty.
    std::function<void()> onTypingFinished;

    ChatItem copyWith(std::optional<QString> image, std::optional<QString> video) const;
};

// The audit chat's script: the welcome, one question after another, each free answer
// classified and scored with its option's recommendation, then the income the visitor wants
// to reach and the result. Views show `messages()` and call each message's
// `onTypingFinished` when its bubble has typed it out.
class AuditChat : public QObject {
    Q_OBJECT

public:
    AuditChat(QString categoryId, QList<boost::json::object> questions, OpenAIService& classifier, QUrl apiBase,
              QString resultText, QObject* parent = nullptr);
    ~AuditChat() override;

    const QList<ChatItem>& messages() const { return m_messages; }
    const QString& categoryId() const { return m_categoryId; }
    int currentQuestionIndex() const { return m_index; }
    bool awaitingIncome() const { return m_awaitingIncome; }
    // An answer is being classified or its recommendation is still typing: a further message
    // would be scored against the same question again, so none is taken.
    bool busy() const { return m_busy || m_recommending; }
    int totalScore() const { return m_totalScore; }
    double expectedIncome() const { return m_expectedIncome; }

    // Takes the visitor's message; false (and nothing changes) for blank text or while busy.
    bool send(const QString& text);

    // The income as the visitor typed it (spaces and commas dropped): a finite number above 0,
    // or none.
    static std::optional<double> readIncome(const QString& text);
    // A recommendation as a chat bubble shows it: its highlight pairs ("<m>…</m>", "<f>…</f>",
    // "<y>…</y>", "<o>…</o>") give way to their inner text.
    static QString plainRecommendation(const QString& text);

Q_SIGNALS:
    void messageAdded(int index);
    void messageReplaced(int index);
    void busyChanged(bool busy);
    // The result is due: the sheet with the score and the income.
    void resultReady(int totalScore, double income);

private:
    QCoro::Task<void> answer(QString text);
    void askNextQuestion();
    void takeIncome(const QString& text);
    void add(ChatItem item);
    ChatItem assistantSays(QString text, std::function<void()> onTyped = {});
    ChatItem assistantSays(const char* key, const char* uzbek, QString lead = {});
    QString nextId();
    void setBusy(bool busy, bool recommending);

    QString m_categoryId;
    QList<boost::json::object> m_questions;
    QPointer<OpenAIService> m_classifier;
    QUrl m_apiBase;
    QString m_resultText;
    QList<ChatItem> m_messages;
    int m_index = -1;
    bool m_awaitingIncome = false;
    bool m_busy = false;
    bool m_recommending = false;
    int m_totalScore = 0;
    double m_expectedIncome = 0;
    qint64 m_lastId = 0;
};

}  // namespace kavsar::audit
