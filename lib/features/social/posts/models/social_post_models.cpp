#include "features/social/posts/models/social_post_models.h"

#include "features/social/common/social_json.h"
#include "features/social/common/social_page_json.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::social {

namespace {

// A comment thread deeper than this is the server's error, not a conversation: reading stops
// there rather than recursing without end.
constexpr int kMaxReplyDepth = 256;

SocialCommentItem commentAt(const boost::json::object& json, int depth) {
    SocialCommentItem item;
    readSocialFields(json, item);
    const boost::json::value* replies = fieldOf(json, "replies");
    if (replies && replies->is_array() && depth < kMaxReplyDepth) {
        for (const boost::json::value& reply : replies->get_array()) {
            if (const boost::json::object* object = reply.if_object())
                item.replies.append(commentAt(*object, depth + 1));
        }
    }
    return item;
}

}  // namespace

SocialPostItem SocialPostItem::fromJson(const boost::json::object& json) {
    SocialPostItem item;
    readSocialFields(json, item, {"publishedAt"});
    item.publishedAt = postDate(fieldOf(json, "publishedAt"));
    return item;
}

SocialCommentItem SocialCommentItem::fromJson(const boost::json::object& json) {
    return commentAt(json, 0);
}

PageResp<SocialPostItem> postPageFromJson(const boost::json::value& json, qint64 asked) {
    return socialPageFromJson<PageResp<SocialPostItem>>(json, "posts", asked, 20);
}

QList<SocialCommentItem> commentsFromJson(const boost::json::value& json) {
    return socialListFromJson<SocialCommentItem>(json, "comments");
}

bool isImageAddress(const std::optional<QString>& address) {
    if (!address)
        return false;
    const QString lower = address->toLower();
    return lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg")) ||
           lower.endsWith(QLatin1String(".png")) || lower.contains(QLatin1String("cdninstagram.com")) ||
           lower.contains(QLatin1String("fbcdn.net"));
}

}  // namespace kavsar::social
