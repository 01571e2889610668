#pragma once

// The records of the social posts: one post of a connected account, one comment with its
// replies, and one page of a paged list (posts here, stories too). Read only, leniently.

#include "core/records/json/record_fields.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::social {

#define KAVSAR_SOCIAL_POST_ITEM_FIELDS(FIELD)        \
    FIELD(QString, id, {})                           \
    FIELD(QString, platform, {})                     \
    FIELD(QString, externalId, {})                   \
    FIELD(std::optional<QString>, ownerRef, {})      \
    FIELD(std::optional<QString>, text, {})          \
    FIELD(std::optional<QString>, permalink, {})     \
    FIELD(std::optional<QString>, mediaUrl, {})      \
    FIELD(std::optional<qint64>, commentsCount, {})  \
    FIELD(std::optional<qint64>, likeCount, {})      \
    /* Text, or epoch seconds or milliseconds. */    \
    FIELD(std::optional<QDateTime>, publishedAt, {}) \
    FIELD(std::optional<QString>, prompt, {})

struct SocialPostItem {
    KAVSAR_SOCIAL_POST_ITEM_FIELDS(KAVSAR_RECORD_MEMBER)

    static SocialPostItem fromJson(const boost::json::object& json);
    bool operator==(const SocialPostItem&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(SocialPostItem, (), KAVSAR_SOCIAL_POST_ITEM_FIELDS)

struct SocialCommentItem;
using SocialComments = QList<SocialCommentItem>;

#define KAVSAR_SOCIAL_COMMENT_ITEM_FIELDS(FIELD)     \
    FIELD(QString, id, {})                           \
    FIELD(std::optional<QString>, text, {})          \
    FIELD(std::optional<QString>, username, {})      \
    FIELD(std::optional<QDateTime>, createdTime, {}) \
    /* Read by hand, to a depth. */                  \
    FIELD(SocialComments, replies, {}, Kept, Unlisted)

struct SocialCommentItem {
    KAVSAR_SOCIAL_COMMENT_ITEM_FIELDS(KAVSAR_RECORD_MEMBER)

    // Replies are read to any depth; a "replies" that is not a list gives none.
    static SocialCommentItem fromJson(const boost::json::object& json);
    bool operator==(const SocialCommentItem&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(SocialCommentItem, (), KAVSAR_SOCIAL_COMMENT_ITEM_FIELDS)

template <typename T>
struct PageResp {
    QList<T> content;
    qint64 page = 0;
    qint64 size = 20;
    qint64 totalPages = 0;
    qint64 totalElements = 0;
    bool last = true;
};

// A posts page answer for page `asked`; throws JsonTypeError when it is not an object, its
// "content" is not a list or an element is not an object.
PageResp<SocialPostItem> postPageFromJson(const boost::json::value& json, qint64 asked);
// A comments answer; throws JsonTypeError when it is not a list of objects.
QList<SocialCommentItem> commentsFromJson(const boost::json::value& json);

// Whether the card shows a post's media as a picture: a ".jpg", ".jpeg" or ".png" address,
// or one of the networks' image delivery hosts.
bool isImageAddress(const std::optional<QString>& address);

}  // namespace kavsar::social
