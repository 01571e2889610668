#include "features/social/chat/models/social_chat_models.h"

#include "features/social/common/social_json.h"
#include "features/social/common/social_page_json.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::social {

SocialConversationItem SocialConversationItem::fromJson(const boost::json::object& json) {
    SocialConversationItem item;
    readSocialFields(json, item);
    return item;
}

SocialMessageItem SocialMessageItem::fromJson(const boost::json::object& json) {
    SocialMessageItem item;
    readSocialFields(json, item);
    return item;
}

ChatPageResp<SocialConversationItem> conversationPageFromJson(const boost::json::value& json) {
    return socialPageFromJson<ChatPageResp<SocialConversationItem>>(json, "conversations", 0, 50);
}

QList<SocialMessageItem> messagesFromJson(const boost::json::value& json) {
    return socialListFromJson<SocialMessageItem>(json, "messages");
}

}  // namespace kavsar::social
