#pragma once

// The records of the social posts: one post of a connected account, one comment with its
// replies, and one page of a paged list (posts here, stories too). Read only, leniently.

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::social {

struct SocialPostItem {
    QString id;
    QString platform;
    QString externalId;
    std::optional<QString> ownerRef;
    std::optional<QString> text;
    std::optional<QString> permalink;
    std::optional<QString> mediaUrl;
    std::optional<qint64> commentsCount;
    std::optional<qint64> likeCount;
    std::optional<QDateTime> publishedAt;
    std::optional<QString> prompt;

    static SocialPostItem fromJson(const boost::json::object& json);
    bool operator==(const SocialPostItem&) const = default;
};

struct SocialCommentItem {
    QString id;
    std::optional<QString> text;
    std::optional<QString> username;
    std::optional<QDateTime> createdTime;
    QList<SocialCommentItem> replies;

    // Replies are read to any depth; a "replies" that is not a list gives none.
    static SocialCommentItem fromJson(const boost::json::object& json);
    bool operator==(const SocialCommentItem&) const = default;
};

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
