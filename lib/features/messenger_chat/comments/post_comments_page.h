#pragma once

// "Post kommentlari": the comments of one channel post as threads. Each top-level comment is
// a card with its replies beneath, indented by depth (at most three levels), the bot's on the
// right and readers' on the left; a reader's comment counts the bot's direct answers. Pages
// load as the end of the list comes into view; a page that failed is asked for again only
// after a pause that grows with each failure.

#include "core/page_fwd.h"
#include "features/messenger_chat/comments/tg_comment.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFrame>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace kavsar::messenger_chat {

class TelegramGcListService;

// Nothing below a count of 1; otherwise "Replies: " and the count, green while expanded.
class ReplyCountBadge : public QFrame {
    Q_OBJECT
public:
    ReplyCountBadge(const Tr& tr, int count, bool expanded, QWidget* parent = nullptr);
    void setExpanded(bool expanded);
    bool expanded() const { return m_expanded; }
    QString text() const;
    QString iconName() const { return m_expanded ? QStringLiteral("unfold_less") : QStringLiteral("unfold_more"); }

private:
    const Tr& m_tr;
    int m_count;
    bool m_expanded;
    QLabel* m_icon;
    QLabel* m_text;
};

struct CommentBubbleContent {
    bool bot = false;
    // Empty: the bubble names the author "Bot" or "User".
    QString name;
    QString text;
    QString time;
    std::optional<QString> quoted;
    bool withAvatar = false;
};

class CommentBubble : public QWidget {
    Q_OBJECT
public:
    CommentBubble(const Tr& tr, CommentBubbleContent content, std::function<void()> onTap, QWidget* parent = nullptr);
    bool isBot() const { return m_content.bot; }
    // The width of a bubble in a row of `available` pixels: 82 %, kept within 180 and 560.
    static int bubbleWidth(int available);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString shownName() const;
    QString shownText() const;
    void fitWidth();

    const Tr& m_tr;
    CommentBubbleContent m_content;
    std::function<void()> m_onTap;
    QFrame* m_bubble;
};

class CommentThreadCard : public QFrame {
    Q_OBJECT
public:
    CommentThreadCard(const Tr& tr, const QList<TgComment>& comments, const CommentForest& forest, int root,
                      QWidget* parent = nullptr);
    bool expanded() const { return m_expanded; }
    ReplyCountBadge* badge() const { return m_badge; }
    QWidget* replies() const { return m_replies; }
    void toggle();

private:
    bool m_expanded = true;
    ReplyCountBadge* m_badge = nullptr;
    QWidget* m_replies;
};

class PostCommentsPage : public QWidget {
    Q_OBJECT

public:
    // The pause before a failed page is asked for again: 2 s, doubling up to a minute.
    static constexpr std::chrono::milliseconds kFirstRetryPause{2000};
    static constexpr std::chrono::milliseconds kLongestRetryPause{60000};

    PostCommentsPage(ApiClient& client, const Tr& tr, QString postId, QWidget* parent = nullptr);
    ~PostCommentsPage() override;

    const QList<TgComment>& comments() const { return m_comments; }
    bool isLoading() const { return m_loading; }
    bool hasMore() const { return m_hasMore; }
    int page() const { return m_page; }
    std::chrono::milliseconds retryPause() const { return m_retryPause; }
    QList<CommentThreadCard*> cards() const;

    QCoro::Task<void> _load(bool reset = false);

Q_SIGNALS:
    void changed();

private:
    void render();
    void showFailure();
    void scheduleNextPage();
    bool pagingEntryShown() const;

    const Tr& m_tr;
    QString m_postId;
    std::unique_ptr<TelegramGcListService> m_service;
    bool m_loading = false;
    int m_page = 0;
    bool m_hasMore = true;
    QList<TgComment> m_comments;
    std::chrono::milliseconds m_retryPause{0};
    QTimer m_retryTimer;
    bool m_leaving = false;

    QStackedWidget* m_body;
    QScrollArea* m_scroll;
    QWidget* m_listHost;
    QVBoxLayout* m_list;
    QWidget* m_pagingEntry;
    QProgressBar* m_pagingProgress;
    QWidget* m_failureRow;
    QLabel* m_failureText;
    QLabel* m_emptyText;
    std::exception_ptr m_failure;
    QList<CommentThreadCard*> m_cards;
};

}  // namespace kavsar::messenger_chat
