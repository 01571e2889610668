#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::chat {

// "UserListScreen" ("/chat"), "ChatScreen" ("/chat/:chatRoomId" with the partner as the
// navigation's object), "HrGroupChatRoomsPage", "SupportChatScreen", "SupportInboxScreen",
// "FaqListPage" and "FaqAddPage".
void registerChatPages(PageRegistry& pages, App& app);

}  // namespace kavsar::chat
