#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::audit {

// "AuditChatPage" (the free audit from the sign-in page), "QuestionAnswerPage" (the card
// audit) and "ManageQuestionsPage" (the questions per business category).
void registerAuditPages(PageRegistry& pages, App& app);

}  // namespace kavsar::audit
