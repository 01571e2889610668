#pragma once

// The posts of one connected network, newest first, 20 a page: "Sync & Refresh" imports new
// posts, each card keeps its own AI prompt (saved with "Save"/"Update"), and "Kommentlar" opens
// the post's comments to answer them. Only the newest load fills the list.

#include "core/page_fwd.h"
#include "features/social/common/prompt_fields.h"
#include "features/social/posts/models/social_post_models.h"
#include "features/social/posts/service/social_posts_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar::social {

class SocialCommentsDialog;

// The posts sorted by publish date, newest first; a post without a date sinks to the end.
void sortNewestOnTop(QList<SocialPostItem>& posts);

class SocialPostsPage : public QWidget {
    Q_OBJECT

public:
    SocialPostsPage(ApiClient& client, const Tr& tr, toolkit::channels::ChannelRegistry& channels, QString businessId,
                    QString platform, QWidget* parent = nullptr);

    const QList<SocialPostItem>& posts() const { return m_posts; }
    bool loading() const { return m_loading; }
    bool last() const { return m_last; }
    qint64 pageCounter() const { return m_page; }

    QCoro::Task<void> loadFirst();
    QCoro::Task<void> loadMore();
    QCoro::Task<void> syncAndRefresh();
    QCoro::Task<void> savePrompt(QString postId);
    SocialCommentsDialog* openComments(const QString& postId);

Q_SIGNALS:
    void loadFinished();

private:
    QString t(const QString& text) const;
    void takePage(const PageResp<SocialPostItem>& page);
    void render();
    // Reads page `asked` onto the list, the first (0) after the list was emptied.
    QCoro::Task<void> loadPage(qint64 asked);
    QWidget* card(const SocialPostItem& post);
    void flush(const QString& message, bool error = false);
    void logError(const QString& place, const std::exception& error) const;
    void openLink(const QString& address);

    SocialPostsService m_service;
    const Tr& m_tr;
    toolkit::channels::ChannelRegistry& m_channels;
    QString m_businessId;
    QString m_platform;
    QList<SocialPostItem> m_posts;
    bool m_loading = false;
    qint64 m_page = 0;
    bool m_last = false;
    quint64 m_load = 0;
    PromptFields m_prompts;

    QLabel* m_title = nullptr;
    QPushButton* m_sync = nullptr;
    QPushButton* m_more = nullptr;
    QLabel* m_ring = nullptr;
    QWidget* m_listBody = nullptr;
    QVBoxLayout* m_list = nullptr;
};

}  // namespace kavsar::social
