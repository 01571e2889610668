#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::audit {

// "AuditChatPage" (the free audit from the sign-in page), "QuestionAnswerPage" (the card
// audit) and "ManageQuestionsPage" (the questions per business category).
void registerAuditPages(PageRegistry& pages, App& app);

}  // namespace kavsar::audit
