#include "features/social/chat/models/social_chat_models.h"

#include "features/social/common/social_json.h"
#include "features/social/common/social_page_json.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::social {

SocialConversationItem SocialConversationItem::fromJson(const boost::json::object& json) {
    SocialConversationItem item;
    item.id = textOr(fieldOf(json, "id"), kNullId);
    item.platform = textOr(fieldOf(json, "platform"), kNullId);
    item.externalUserId = textOr(fieldOf(json, "externalUserId"), kNullId);
    item.username = optionalText(fieldOf(json, "username"));
    item.displayName = optionalText(fieldOf(json, "displayName"));
    item.profilePicture = optionalText(fieldOf(json, "profilePicture"));
    item.profileUrl = optionalText(fieldOf(json, "profileUrl"));
    item.lastMessage = optionalText(fieldOf(json, "lastMessage"));
    item.lastMessageAt = isoDate(fieldOf(json, "lastMessageAt"));
    item.unreadCount = integerOr(fieldOf(json, "unreadCount"), 0);
    return item;
}

SocialMessageItem SocialMessageItem::fromJson(const boost::json::object& json) {
    SocialMessageItem item;
    item.id = textOr(fieldOf(json, "id"), kNullId);
    item.conversationId = textOr(fieldOf(json, "conversationId"), kNullId);
    item.direction = textOr(fieldOf(json, "direction"), kNullId);
    item.text = optionalText(fieldOf(json, "text"));
    item.createdAtMeta = isoDate(fieldOf(json, "createdAtMeta"));
    item.createdAt = isoDate(fieldOf(json, "createdAt"));
    return item;
}

ChatPageResp<SocialConversationItem> conversationPageFromJson(const boost::json::value& json) {
    return socialPageFromJson<ChatPageResp<SocialConversationItem>>(json, "conversations", 0, 50);
}

QList<SocialMessageItem> messagesFromJson(const boost::json::value& json) {
    return socialListFromJson<SocialMessageItem>(json, "messages");
}

}  // namespace kavsar::social
