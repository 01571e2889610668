#include "features/chat/room/message_list.h"

#include <QLoggingCategory>

#include <algorithm>

namespace kavsar::chat {

namespace {

Q_LOGGING_CATEGORY(lcChatList, "kavsar.chat.list")

qint64 momentOf(const ChatMessage& message, qint64 nowMs) {
    return message.createdAt ? message.createdAt->toMSecsSinceEpoch() : nowMs;
}

}  // namespace

void insertInChatOrder(QList<ChatMessage>& messages, ChatMessage message, const QDateTime& now) {
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 moment = momentOf(message, nowMs);
    // Most live messages are the newest: look from the end first.
    if (messages.isEmpty() || momentOf(messages.constLast(), nowMs) <= moment) {
        messages.append(std::move(message));
        return;
    }
    const auto place = std::upper_bound(messages.begin(), messages.end(), moment,
                                        [nowMs](qint64 value, const ChatMessage& listed) {
                                            return value < momentOf(listed, nowMs);
                                        });
    messages.insert(place, std::move(message));
}

bool mergeLiveIntoPrivateRoom(QList<ChatMessage>& messages, const ChatMessage& message, const QDateTime& now) {
    messages.removeIf([&message](const ChatMessage& listed) {
        return listed.isTemporary() && listed.message == message.message && listed.senderId == message.senderId;
    });
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 moment = momentOf(message, nowMs);
    const bool duplicate = std::any_of(messages.cbegin(), messages.cend(), [&](const ChatMessage& listed) {
        if (listed.message != message.message || listed.senderId != message.senderId ||
            listed.chatRoomId != message.chatRoomId)
            return false;
        if (!listed.createdAt)
            return true;
        const qint64 distance = listed.createdAt->toMSecsSinceEpoch() - moment;
        return distance < kDuplicateWindowMs && distance > -kDuplicateWindowMs;
    });
    if (duplicate) {
        qCDebug(lcChatList).noquote() << "Duplicate message ignored: " + message.id;
        return false;
    }
    insertInChatOrder(messages, message, now);
    return true;
}

bool mergeLiveIntoGroupRoom(QList<ChatMessage>& messages, const ChatMessage& message, const QDateTime& now) {
    const bool listed = std::any_of(messages.cbegin(), messages.cend(),
                                    [&message](const ChatMessage& other) { return other.id == message.id; });
    if (listed)
        return false;
    insertInChatOrder(messages, message, now);
    return true;
}

QList<ChatMessage> mergeMissed(QList<ChatMessage>& messages, const QList<ChatMessage>& read, bool privateRoom,
                               const QDateTime& now) {
    QList<ChatMessage> joined;
    for (const ChatMessage& message : read) {
        const bool listed = std::any_of(messages.cbegin(), messages.cend(),
                                        [&message](const ChatMessage& other) { return other.id == message.id; });
        if (listed)
            continue;
        const bool added = privateRoom ? mergeLiveIntoPrivateRoom(messages, message, now)
                                       : mergeLiveIntoGroupRoom(messages, message, now);
        if (added)
            joined.append(message);
    }
    return joined;
}

bool markSeenBy(QList<ChatMessage>& messages, const QString& userId) {
    bool changed = false;
    for (ChatMessage& message : messages) {
        if (!message.seenByUserIds.contains(userId)) {
            message.seenByUserIds.append(userId);
            changed = true;
        }
    }
    return changed;
}

}  // namespace kavsar::chat
