#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>

namespace kavsar {
class ImageSource;
}  // namespace kavsar

namespace kavsar::audit {

class AuditChat;
class ChatBubble;
struct ChatItem;
class OpenAIService;

// What the audit chat takes from the application.
struct AuditChatServices {
    ApiClient& client;
    const Tr& tr;
    // The chat-completion key and address (the classifier falls back on keywords without them).
    std::optional<QString> chatCompletionKey;
    QUrl chatCompletionBase;
    // The sign-in method dialog for a new business of the category.
    std::function<void(QWidget* context, const QString& categoryId)> showAuthDialog;
    // Leaves the chat.
    std::function<void()> goBack;
};

// The free audit as a conversation (see AuditChat): its messages as bubbles above an input row,
// and at the end the sheet with the profit simulation and the sign-up button.
class AuditChatPage : public QWidget {
    Q_OBJECT

public:
    AuditChatPage(QString categoryId, QList<boost::json::object> questions, AuditChatServices services,
                  QWidget* parent = nullptr);
    ~AuditChatPage() override;

    AuditChat& chat() const { return *m_chat; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A bubble's widest: most of the message list's width, which is known only once shown.
    int bubbleLimit() const;
    void onSend();
    void addBubble(int index);
    void replaceBubble(int index);
    void scrollToEnd();
    // A message as its bubble shows it: the chat's own lines in the interface language.
    ChatItem shown(const ChatItem& item) const;
    void showResult(int totalScore, double income);

    AuditChatServices m_services;
    OpenAIService* m_classifier;
    ImageSource* m_pictures;
    AuditChat* m_chat;
    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QLineEdit* m_input;
    QPushButton* m_send;
    QList<QPointer<ChatBubble>> m_bubbles;
};

}  // namespace kavsar::audit
