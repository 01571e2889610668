#pragma once

// The records of the social inbox: a customer's conversation on one network, one message of
// it, and the page in which conversations arrive. Read leniently: a wrongly typed value never
// fails a record.

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::social {

struct SocialConversationItem {
    QString id;
    QString platform;
    QString externalUserId;
    std::optional<QString> username;
    std::optional<QString> displayName;
    std::optional<QString> profilePicture;
    std::optional<QString> profileUrl;
    std::optional<QString> lastMessage;
    std::optional<QDateTime> lastMessageAt;
    qint64 unreadCount = 0;

    static SocialConversationItem fromJson(const boost::json::object& json);
    bool operator==(const SocialConversationItem&) const = default;
};

struct SocialMessageItem {
    QString id;
    QString conversationId;
    QString direction;
    std::optional<QString> text;
    std::optional<QDateTime> createdAtMeta;
    std::optional<QDateTime> createdAt;

    // Sent by the business or its AI.
    bool isOut() const { return direction.toUpper() == QLatin1String("OUT"); }

    static SocialMessageItem fromJson(const boost::json::object& json);
    bool operator==(const SocialMessageItem&) const = default;
};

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
