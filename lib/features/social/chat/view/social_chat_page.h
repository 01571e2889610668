#pragma once

// The inbox of one social network's customer conversations: the list on the left, the open
// conversation and its reply field on the right, kept current by a live STOMP subscription.
// Below 720 units one pane shows at a time. Live message frames reload the list through a
// coalescer (at most one load in flight and one queued), so a burst of frames costs at most two
// list requests; answers for a conversation no longer open are dropped.

#include "core/page_fwd.h"
#include "features/social/chat/models/social_chat_models.h"
#include "features/social/chat/service/social_chat_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

namespace toolkit::channels {
class ChannelRegistry;
}
namespace toolkit::stomp {
class StompClient;
struct StompFrame;
}  // namespace toolkit::stomp

namespace kavsar::social {

class ReloadCoalescer;
class SocialPicture;

// The search form of a text: lower case, every run of characters other than a-z, 0-9, the
// Cyrillic а-я, ё, ғ, қ, ў, ҳ, white space and "+" made one space, white space collapsed, trimmed.
QString normalizeSocialSearch(const QString& text);
// The conversations whose title, user name, external user id or last message holds the search.
QList<SocialConversationItem> visibleConversations(const QList<SocialConversationItem>& all, const QString& search);
// The display name, else the user name, else the external user id.
QString conversationTitle(const SocialConversationItem& conversation);
// "HH:mm" today (local time), "MM-dd HH:mm" on another day, empty for none.
QString socialTimeText(const std::optional<QDateTime>& time, const QDateTime& now = QDateTime::currentDateTime());
// The profile address, else the Instagram page of the user name; empty when neither.
QString conversationProfileAddress(const SocialConversationItem& conversation);

class SocialChatPage : public QWidget {
    Q_OBJECT

public:
    // `endpoint` is the server's STOMP WebSocket address; an empty one makes no live connection.
    SocialChatPage(ApiClient& client, const Tr& tr, toolkit::channels::ChannelRegistry& channels, QString businessId,
                   QString platform, QUrl endpoint, QWidget* parent = nullptr);
    ~SocialChatPage() override;

    const QList<SocialConversationItem>& conversations() const { return m_conversations; }
    const QList<SocialMessageItem>& messages() const { return m_messages; }
    std::optional<SocialConversationItem> selected() const { return m_selected; }
    bool wide() const;
    // How many list loads have started (for tests and the benchmark).
    int listLoads() const { return m_listLoads; }

    // A live frame, as the subscriptions hand them.
    void takeMessageFrame(const QByteArray& body);
    void takeConversationFrame(const QByteArray& body);

    QCoro::Task<void> selectConversation(SocialConversationItem conversation, bool openChat = true);
    QCoro::Task<void> send();
    void openProfile(const SocialConversationItem& conversation);
    void reloadList();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString t(const QString& text) const;
    void build();
    QCoro::Task<void> loadConversations();
    QString failedRead(const std::exception& error) const;
    QCoro::Task<void> connectSocket();
    void renderList();
    void renderChat();
    void renderMessages();
    // The conversation's messages in place of the shown ones, scrolled to the newest.
    void showMessages(QList<SocialMessageItem> messages);
    void appendBubble(const SocialMessageItem& message);
    void scrollToBottomLater();
    void layoutPanes();

    std::unique_ptr<SocialChatService> m_service;
    const Tr& m_tr;
    toolkit::channels::ChannelRegistry& m_channels;
    QString m_businessId;
    QString m_platform;
    QUrl m_endpoint;

    QList<SocialConversationItem> m_conversations;
    QList<SocialMessageItem> m_messages;
    std::optional<SocialConversationItem> m_selected;
    bool m_loadingConversations = false;
    bool m_loadingMessages = false;
    bool m_sending = false;
    bool m_chatOpen = false;
    QString m_error;
    QSet<QString> m_seen;
    quint64 m_selection = 0;
    int m_listLoads = 0;

    ReloadCoalescer* m_reloads = nullptr;
    QPointer<toolkit::stomp::StompClient> m_stomp;

    QWidget* m_listPane = nullptr;
    QWidget* m_divider = nullptr;
    QWidget* m_chatPane = nullptr;
    QToolButton* m_refresh = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_clearSearch = nullptr;
    QWidget* m_listBody = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QLabel* m_chatError = nullptr;
    QLabel* m_pickHint = nullptr;
    QPushButton* m_retry = nullptr;
    QWidget* m_chatBody = nullptr;
    QToolButton* m_back = nullptr;
    QWidget* m_avatarSlot = nullptr;
    SocialPicture* m_avatar = nullptr;
    QLabel* m_badge = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_userLine = nullptr;
    QToolButton* m_profile = nullptr;
    QToolButton* m_reloadChat = nullptr;
    QScrollArea* m_messageScroll = nullptr;
    QVBoxLayout* m_messageLayout = nullptr;
    QLabel* m_messagesState = nullptr;
    QPlainTextEdit* m_reply = nullptr;
    QPushButton* m_sendButton = nullptr;
};

}  // namespace kavsar::social
