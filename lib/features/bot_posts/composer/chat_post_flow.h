#pragma once

// The composer's conversation without its widgets: the bot asks for one thing at a time, the
// user's answers fill the draft, and the last step uploads the pictures and sends the post.

#include "core/api_client/load_guards.h"
#include "features/bot_posts/composer/post_draft.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

namespace kavsar::bot_posts {

class BotBroadcastService;

class ChatPostFlow : public QObject {
    Q_OBJECT

public:
    // Asks the user for a picture file; none when cancelled.
    using ImagePicker = std::function<QCoro::Task<std::optional<QString>>()>;

    ChatPostFlow(BotBroadcastService& service, QString businessId, ImagePicker picker, QObject* parent = nullptr);

    ChatPhase phase() const { return m_phase; }
    const QList<ChatItem>& items() const { return m_items; }
    const PostDraft& draft() const { return m_draft; }
    bool channelBound() const { return m_channelBound; }
    bool groupBound() const { return m_groupBound; }
    int currentQuestion() const { return m_currentQuestion; }
    // The choices of the newest item; empty when it has none.
    QStringList lastChoices() const;
    // A reset would drop a send under way and let a second one start: refused while sending.
    bool canReset() const { return m_phase != ChatPhase::sending; }

    // Greeting, type choices, binding lookup.
    void bootstrap();
    void submitText(const QString& text);
    void choose(const QString& choice);
    void pickImage();
    void selectCorrectAnswer(int index);
    void quizAddMore(bool more);
    void coverAsk(bool add);
    void setToBot(bool on);
    void setToChannel(bool on);
    void setToGroup(bool on);
    void destinationsContinue();
    void sendNow();
    void cancelConfirm();
    void resetFlow();

    // The options written in a comma-separated text, trimmed, blanks dropped.
    static QStringList splitOptions(const QString& text);

Q_SIGNALS:
    // Any change of the state; the page draws again.
    void changed();
    // A new chat item stands at the end of the conversation.
    void itemAppended();
    // A short notice at the bottom of the window.
    void notice(const QString& text);
    // The post was sent; the page closes with the result yes.
    void sent();

private:
    void botSay(const QString& text);
    void userSay(const QString& text);
    void botChoices(const QStringList& choices);
    void userPreviewDraft();
    void userPreviewQuizQuestion(const QuizQuestion& question, int number);
    void append(ChatItem item);
    void setPhase(ChatPhase phase);
    void goPickDestinations();
    void pushDestChoices();
    void showInlineButtonsMenu(bool first);
    void goConfirm();
    QuizQuestion& ensureCurrentQuestion();
    QCoro::Task<void> lookUpBinding();
    QCoro::Task<void> pickImageTask();
    QCoro::Task<void> sendTask();

    BotBroadcastService& m_service;
    QString m_businessId;
    ImagePicker m_picker;
    ChatPhase m_phase = ChatPhase::askType;
    QList<ChatItem> m_items;
    PostDraft m_draft;
    bool m_channelBound = false;
    bool m_groupBound = false;
    int m_currentQuestion = 0;
    // Only the newest binding lookup is applied.
    LatestLoad m_bindingLoads;
    bool m_picking = false;
};

}  // namespace kavsar::bot_posts
