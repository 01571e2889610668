#pragma once

// What the staff chat exchanges with the server: a stored message, the body of one being
// sent, a room as it is opened or created, one row of a user's room list, a person one can
// chat with and a role of the business. Plain values: a screen replaces a message by a
// modified copy, never changes it in place.

#include "core/records/json/record_fields.h"

#include <boost/describe/class.hpp>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>

#include <optional>

namespace kavsar::chat {

inline const QString kTextMessage = QStringLiteral("TEXT");
inline const QString kImageMessage = QStringLiteral("IMAGE");
inline const QString kFileMessage = QStringLiteral("FILE");
inline const QString kAudioMessage = QStringLiteral("AUDIO");
// The id of a message sent from here that the server has not confirmed yet begins with this.
inline const QString kTemporaryIdPrefix = QStringLiteral("temp-");

struct ChatMessage {
    QString id;
    QString chatRoomId;
    QString senderId;
    QString message;
    QString messageType = kTextMessage;
    std::optional<QString> fileUrl;
    QStringList seenByUserIds;
    QStringList deliveredToUserIds;
    std::optional<QDateTime> createdAt;
    bool isPending = false;
    bool hasError = false;
    std::optional<QString> senderUsername;
    std::optional<QString> senderPhotoId;

    static ChatMessage fromJson(const boost::json::value& value);

    bool isTemporary() const { return id.startsWith(kTemporaryIdPrefix); }
};

struct MessageDto {
    QString chatRoomId;
    QString senderId;
    QString message;
    QString messageType = kTextMessage;
    std::optional<QString> fileUrl;

    boost::json::object toJson() const;
    bool operator==(const MessageDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(MessageDto, (), (chatRoomId, senderId, message, messageType, fileUrl))

struct ChatRoom {
    QString id;
    QString business;
    std::optional<QString> branch;
    bool isGroup = false;
    std::optional<QString> name;

    static ChatRoom fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ChatRoom&) const = default;
};

struct ChatRoomSummary {
    QString id;
    QString name;
    bool group = false;
    qint64 unreadCount = 0;
    QString lastMessage;
    std::optional<QDateTime> lastMessageTime;

    static ChatRoomSummary fromJson(const boost::json::value& value);
    bool operator==(const ChatRoomSummary&) const = default;
};
BOOST_DESCRIBE_STRUCT(ChatRoomSummary, (), (name, group, unreadCount, lastMessage))

#define KAVSAR_CHAT_USER_MODEL_FIELDS(FIELD)               \
    FIELD(QString, id, {})                                 \
    FIELD(QString, firstName, {})                          \
    FIELD(std::optional<QString>, lastName, {})            \
    FIELD(std::optional<QString>, email, {})               \
    FIELD(std::optional<QString>, username, {})            \
    FIELD(std::optional<QString>, phoneNumber, {})         \
    FIELD(bool, sex, false)                                \
    FIELD(std::optional<qint64>, birthday, {})             \
    FIELD(std::optional<QString>, roleId, {})              \
    FIELD(std::optional<QString>, roleName, {})            \
    FIELD(QString, businessId, {})                         \
    FIELD(std::optional<QString>, branchId, {})            \
    /* Kept as sent: a list of objects, or none. */        \
    FIELD(std::optional<boost::json::array>, branches, {}) \
    FIELD(std::optional<QString>, photoId, {})             \
    FIELD(bool, active, false)                             \
    FIELD(std::optional<QString>, address, {})             \
    FIELD(std::optional<QString>, description, {})         \
    FIELD(std::optional<qint64>, probation, {})            \
    FIELD(std::optional<QString>, workingTime, {})         \
    FIELD(double, salary, 0)                               \
    FIELD(std::optional<QString>, bonusesId, {})           \
    FIELD(std::optional<QString>, arrivalTime, {})         \
    FIELD(std::optional<QString>, leaveTime, {})           \
    FIELD(bool, enabled, false)                            \
    FIELD(std::optional<QString>, chatId, {})

// The chat's own record of a person, not the session's signed-in user record.
struct UserModel {
    KAVSAR_CHAT_USER_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static UserModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const UserModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(UserModel, (), KAVSAR_CHAT_USER_MODEL_FIELDS)

struct RoleModel {
    QString id;
    QString name;

    static RoleModel fromJson(const boost::json::value& value);
    bool operator==(const RoleModel&) const = default;
};

// Oldest first; a message without a date counts as written at `now`, so it follows every
// dated message of the past.
void sortInChatOrder(QList<ChatMessage>& messages, const QDateTime& now = QDateTime::currentDateTime());

}  // namespace kavsar::chat
