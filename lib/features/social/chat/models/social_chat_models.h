#pragma once

// The records of the social inbox: a customer's conversation on one network, one message of
// it, and the page in which conversations arrive. Read leniently: a wrongly typed value never
// fails a record.

#include "core/records/json/record_fields.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::social {

#define KAVSAR_SOCIAL_CONVERSATION_ITEM_FIELDS(FIELD)  \
    FIELD(QString, id, {})                             \
    FIELD(QString, platform, {})                       \
    FIELD(QString, externalUserId, {})                 \
    FIELD(std::optional<QString>, username, {})        \
    FIELD(std::optional<QString>, displayName, {})     \
    FIELD(std::optional<QString>, profilePicture, {})  \
    FIELD(std::optional<QString>, profileUrl, {})      \
    FIELD(std::optional<QString>, lastMessage, {})     \
    FIELD(std::optional<QDateTime>, lastMessageAt, {}) \
    FIELD(qint64, unreadCount, 0)

struct SocialConversationItem {
    KAVSAR_SOCIAL_CONVERSATION_ITEM_FIELDS(KAVSAR_RECORD_MEMBER)

    static SocialConversationItem fromJson(const boost::json::object& json);
    bool operator==(const SocialConversationItem&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(SocialConversationItem, (), KAVSAR_SOCIAL_CONVERSATION_ITEM_FIELDS)

#define KAVSAR_SOCIAL_MESSAGE_ITEM_FIELDS(FIELD)       \
    FIELD(QString, id, {})                             \
    FIELD(QString, conversationId, {})                 \
    FIELD(QString, direction, {})                      \
    FIELD(std::optional<QString>, text, {})            \
    FIELD(std::optional<QDateTime>, createdAtMeta, {}) \
    FIELD(std::optional<QDateTime>, createdAt, {})

struct SocialMessageItem {
    KAVSAR_SOCIAL_MESSAGE_ITEM_FIELDS(KAVSAR_RECORD_MEMBER)

    // Sent by the business or its AI.
    bool isOut() const { return direction.toUpper() == QLatin1String("OUT"); }

    static SocialMessageItem fromJson(const boost::json::object& json);
    bool operator==(const SocialMessageItem&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(SocialMessageItem, (), KAVSAR_SOCIAL_MESSAGE_ITEM_FIELDS)

template <typename T>
struct ChatPageResp {
    QList<T> content;
    qint64 page = 0;
    qint64 size = 50;
    qint64 totalPages = 0;
    qint64 totalElements = 0;
    bool last = true;
};

// A conversation page answer; throws JsonTypeError when it is not an object, its "content" is
// not a list or an element is not an object.
ChatPageResp<SocialConversationItem> conversationPageFromJson(const boost::json::value& json);
// A message list answer; throws JsonTypeError when it is not a list of objects.
QList<SocialMessageItem> messagesFromJson(const boost::json::value& json);

}  // namespace kavsar::social
