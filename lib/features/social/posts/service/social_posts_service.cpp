#include "features/social/posts/service/social_posts_service.h"

#include "core/api_client/http/api_path.h"
#include "features/social/common/social_json.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::social {

namespace {

QString postPath(const QString& postId, const QString& tail = {}) {
    return QStringLiteral("social/posts/") + pathSegment(postId) + tail;
}

boost::json::value textBody(const char* key, const QString& text) {
    boost::json::object body;
    body[key] = toolkit::json::toJsonString(text);
    return body;
}

}  // namespace

SocialPostsService::SocialPostsService(ApiClient& client) : m_http(client) {}

QCoro::Task<PageResp<SocialPostItem>> SocialPostsService::fetchPage(QString businessId, qint64 page, QString platform) {
    QueryItems query{{QStringLiteral("businessId"), businessId},
                     {QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QString::number(kPageSize)},
                     {QStringLiteral("platform"), platform}};
    auto sending = m_http.send(socialRequest("GET", QStringLiteral("social/posts/page"), std::move(query)), 200,
                               QStringLiteral("Fetch failed: "));
    const ServerAnswer answer = co_await std::move(sending);
    co_return postPageFromJson(socialJson(answer), page);
}

QCoro::Task<qint64> SocialPostsService::syncPosts(QString businessId) {
    auto sending = m_http.send(
        socialRequest("POST", QStringLiteral("social/posts/sync"), {{QStringLiteral("businessId"), businessId}}), 200,
        QStringLiteral("Sync failed: "));
    const ServerAnswer answer = co_await std::move(sending);
    const boost::json::value json = socialJson(answer);
    const boost::json::object* object = json.if_object();
    if (!object)
        throw toolkit::json::JsonTypeError("sync", "object", toolkit::json::kindName(json));
    co_return integerOr(fieldOf(*object, "inserted"), 0);
}

QCoro::Task<void> SocialPostsService::updatePrompt(QString postId, QString prompt) {
    auto sending =
        m_http.send(socialRequest("PUT", postPath(postId, QStringLiteral("/prompt")), {}, textBody("prompt", prompt)),
                    200, QStringLiteral("Update prompt failed: "));
    co_await std::move(sending);
}

QCoro::Task<QList<SocialCommentItem>> SocialPostsService::fetchComments(QString postId) {
    auto sending = m_http.send(socialRequest("GET", postPath(postId, QStringLiteral("/comments"))), 200,
                               QStringLiteral("Comments fetch failed: "));
    const ServerAnswer answer = co_await std::move(sending);
    co_return commentsFromJson(socialJson(answer));
}

QCoro::Task<void> SocialPostsService::replyToComment(QString commentId, QString message, QString postId) {
    const QString path =
        postPath(postId, QStringLiteral("/comments/") + pathSegment(commentId) + QStringLiteral("/reply"));
    auto sending = m_http.send(socialRequest("POST", path, {}, textBody("message", message)), 200,
                               QStringLiteral("Reply failed: "));
    co_await std::move(sending);
}

QCoro::Task<void> SocialPostsService::replaceReply(QString message, QString commentId, QString postId,
                                                   QString replyId) {
    const QString path =
        postPath(postId, QStringLiteral("/comments/") + pathSegment(commentId) + QStringLiteral("/replies/") +
                             pathSegment(replyId) + QStringLiteral("/replace"));
    auto sending = m_http.send(socialRequest("PUT", path, {}, textBody("message", message)), 200,
                               QStringLiteral("Replace reply failed: "));
    co_await std::move(sending);
}

}  // namespace kavsar::social
