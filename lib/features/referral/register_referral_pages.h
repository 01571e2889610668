#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::referral {

// "ReferralSummaryPage" ("/referral") and "WithdrawRequestsPage" ("/referral-request").
void registerReferralPages(PageRegistry& pages, App& app);

}  // namespace kavsar::referral
