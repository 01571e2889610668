#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::bot_posts {
class BotBroadcastService;
}

namespace kavsar::messenger_bot {

class TelegramBindingService;

// When a sent post was published, "yyyy-MM-dd HH:mm" in local time; empty when it does not
// read. "postedAt" first, else "createdAt": a number of epoch milliseconds, a text of exactly
// 13 digits as the same, any other text as an ISO-8601 date and time.
QString publicationTime(const boost::json::object& post);

// The posts the bot sent to its subscribers, channel and group, 20 at a time as the list is
// scrolled, each with its comments, its own AI prompt, an edit and a delete; "Yangi post" opens
// the composer over the window.
class BotBroadcastPage : public QWidget {
    Q_OBJECT

public:
    // Opens the comments of a post (by its id) wherever the router shows them.
    using CommentsOpener = std::function<void(const QString& postId)>;

    BotBroadcastPage(QString businessId, ApiClient& client, const Tr& tr, CommentsOpener openComments,
                     QWidget* parent = nullptr);
    ~BotBroadcastPage() override;

    const QList<boost::json::object>& posts() const { return m_posts; }
    bool loading() const { return m_loading; }
    bool hasMore() const { return m_more; }
    QString errorText() const { return m_error; }
    bot_posts::BotBroadcastService& service() const { return *m_service; }

    // From the first page when `first`, else the next one.
    QCoro::Task<void> load(bool first);
    QCoro::Task<void> editPrompt(int index);
    QCoro::Task<void> editPost(int index);
    void deletePost(int index);
    void openComments(int index);
    void openComposer();

Q_SIGNALS:
    void loadFinished();
    void changed();

private:
    QCoro::Task<void> removePost(QString id);
    // Whether a write to the server went through while the page stood; a failure is told in
    // red after `failurePrefix`.
    QCoro::Task<bool> wrote(QCoro::Task<void> writing, QString failurePrefix);
    void render();
    void loadMoreIfNear();

    QString m_businessId;
    const Tr& m_tr;
    CommentsOpener m_openComments;
    std::unique_ptr<bot_posts::BotBroadcastService> m_service;
    std::unique_ptr<TelegramBindingService> m_binding;
    QList<boost::json::object> m_posts;
    bool m_loading = false;
    bool m_more = true;
    int m_nextPage = 0;
    // A reload supersedes a page still on its way.
    quint64 m_generation = 0;
    QString m_error;

    QStackedWidget* m_body;
    QLabel* m_errorLabel;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list;
    QPushButton* m_newPost;
};

}  // namespace kavsar::messenger_bot
