#include "features/social/chat/models/social_chat_models.h"

#include "features/social/common/social_json.h"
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
    const boost::json::object& object = requireObject(json, "conversations");
    ChatPageResp<SocialConversationItem> page;
    if (const boost::json::value* content = fieldOf(object, "content"); content && !content->is_null()) {
        for (const boost::json::value& element : requireArray(*content, "content"))
            page.content.append(SocialConversationItem::fromJson(requireObject(element, "content[]")));
    }
    page.page = integerOr(fieldOf(object, "page"), 0);
    page.size = integerOr(fieldOf(object, "size"), 50);
    page.totalPages = integerOr(fieldOf(object, "totalPages"), 0);
    page.totalElements = integerOr(fieldOf(object, "totalElements"), 0);
    page.last = lastFlag(fieldOf(object, "last"), true);
    return page;
}

QList<SocialMessageItem> messagesFromJson(const boost::json::value& json) {
    QList<SocialMessageItem> messages;
    for (const boost::json::value& element : requireArray(json, "messages"))
        messages.append(SocialMessageItem::fromJson(requireObject(element, "messages[]")));
    return messages;
}

}  // namespace kavsar::social
