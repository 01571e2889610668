#pragma once

// How a room's list of messages takes what arrives on the live connection. The list is kept
// in the chat order, so a new message is inserted where it belongs instead of sorting the
// whole room again.

#include "features/chat/models/chat_records.h"

namespace kavsar::chat {

// Within this distance a live message with the same text, sender and room as a listed one
// is the same message seen twice.
inline constexpr qint64 kDuplicateWindowMs = 500;

// Inserts `message` after every message that does not come later in the chat order.
void insertInChatOrder(QList<ChatMessage>& messages, ChatMessage message, const QDateTime& now);

// A private room: pending copies of the message (temporary id, same text and sender) leave
// the list; a message already listed within the duplicate window is not added again. False
// when the message was such a duplicate.
bool mergeLiveIntoPrivateRoom(QList<ChatMessage>& messages, const ChatMessage& message, const QDateTime& now);

// A group room: a message whose id is listed already changes nothing. False then.
bool mergeLiveIntoGroupRoom(QList<ChatMessage>& messages, const ChatMessage& message, const QDateTime& now);

// The room's messages read from the server once the live connection is back: each one not
// listed by its id joins the list as a live message of the room would. Answers those that
// joined.
QList<ChatMessage> mergeMissed(QList<ChatMessage>& messages, const QList<ChatMessage>& read, bool privateRoom,
                               const QDateTime& now);

// Adds `userId` to the viewers of every message that lacks it; false when none did.
bool markSeenBy(QList<ChatMessage>& messages, const QString& userId);

}  // namespace kavsar::chat
