#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::messenger_chat {

// "TgTelegramCustomersPage" ("/tgchat": the business id, "branchId" and "includeMany") and
// "PostCommentsPage" ("/tgpostcomment": "postId").
void registerMessengerChatPages(PageRegistry& pages, App& app);

}  // namespace kavsar::messenger_chat
