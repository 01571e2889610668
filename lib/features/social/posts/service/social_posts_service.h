#pragma once

// The REST client of the social posts: pages of posts, the import of new ones, a post's own
// prompt, its comments, a reply and the replacement of a reply. Its own requests, judged by
// the status alone (only 200 is a success).

#include "features/social/common/social_http.h"
#include "features/social/posts/models/social_post_models.h"

#include <QCoroTask>

namespace kavsar::social {

class SocialPostsService {
public:
    static constexpr int kPageSize = 20;

    explicit SocialPostsService(ApiClient& client);

    ApiClient& client() const { return m_http.client(); }

    QCoro::Task<PageResp<SocialPostItem>> fetchPage(QString businessId, qint64 page, QString platform);
    // The number of newly imported posts.
    QCoro::Task<qint64> syncPosts(QString businessId);
    QCoro::Task<void> updatePrompt(QString postId, QString prompt);
    QCoro::Task<QList<SocialCommentItem>> fetchComments(QString postId);
    QCoro::Task<void> replyToComment(QString commentId, QString message, QString postId);
    QCoro::Task<void> replaceReply(QString message, QString commentId, QString postId, QString replyId);

private:
    SocialHttp m_http;
};

}  // namespace kavsar::social
