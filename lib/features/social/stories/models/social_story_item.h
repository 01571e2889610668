#pragma once

// One story of a connected account, and the stories' reading of a page of them.

#include "features/social/posts/models/social_post_models.h"

#include <QDateTime>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::social {

struct SocialStoryItem {
    QString id;
    QString platform;
    std::optional<QString> externalId;
    std::optional<QString> ownerRef;
    std::optional<QString> mediaType;
    std::optional<QString> mediaUrl;
    std::optional<QString> permalink;
    std::optional<QDateTime> publishedAt;
    std::optional<QDateTime> expiresAt;
    std::optional<QString> prompt;

    bool isVideo() const { return mediaType && mediaType->toUpper().contains(QLatin1String("VIDEO")); }

    static SocialStoryItem fromJson(const boost::json::object& json);
    bool operator==(const SocialStoryItem&) const = default;
};

// A stories page answer for page `asked`: elements that are not objects are skipped, a
// "content" that is not a list gives none; "last" is true unless it says "false". Throws
// JsonTypeError when the answer is not an object.
PageResp<SocialStoryItem> storyPageFromJson(const boost::json::value& json, qint64 asked);

}  // namespace kavsar::social
