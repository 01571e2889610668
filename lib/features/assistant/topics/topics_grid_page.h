#pragma once

#include "core/page_fwd.h"
#include "features/assistant/topics/topics.h"
#include "kit/widgets/widget_fwd.h"

#include <QUrl>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class MultiLineInput;
class OpenAIService;
}  // namespace kavsar

namespace kavsar::assistant {

// A short conversation with the chat-completion service on one topic; nothing is kept.
class TopicChatPage : public QWidget {
    Q_OBJECT

public:
    TopicChatPage(const Tr& tr, Topic topic, std::optional<QString> apiKey, QUrl completionBase,
                  QWidget* parent = nullptr);
    ~TopicChatPage() override;

    const QList<TopicMessage>& messages() const { return m_messages; }
    bool isSending() const { return m_sending; }
    MultiLineInput* input() const { return m_input; }
    QCoro::Task<void> send();

Q_SIGNALS:
    void backRequested();

private:
    void addMessage(const QString& text, bool isUser);

    const Tr& m_tr;
    Topic m_topic;
    std::unique_ptr<OpenAIService> m_completion;
    QList<TopicMessage> m_messages;
    bool m_sending = false;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_list = nullptr;
    QLabel* m_typing = nullptr;
    MultiLineInput* m_input = nullptr;
    QPushButton* m_send = nullptr;
};

// The nine topics as a grid of cards; a card opens its chat on this page, and back from the
// chat returns to the grid.
class TopicsGridPage : public QWidget {
    Q_OBJECT

public:
    TopicsGridPage(const Tr& tr, std::optional<QString> apiKey, QUrl completionBase, std::function<void()> goBack,
                   QWidget* parent = nullptr);

    int columns() const { return m_columns; }
    TopicChatPage* openTopic(const Topic& topic);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutCards();

    const Tr& m_tr;
    std::optional<QString> m_apiKey;
    QUrl m_completionBase;
    std::function<void()> m_goBack;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_gridHolder = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<QWidget*> m_cards;
    QList<QLabel*> m_titles;
    int m_columns = 0;
    TopicChatPage* m_chat = nullptr;
};

}  // namespace kavsar::assistant
