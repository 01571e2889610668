#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::referral {

// "ReferralSummaryPage" ("/referral") and "WithdrawRequestsPage" ("/referral-request").
void registerReferralPages(PageRegistry& pages, App& app);

}  // namespace kavsar::referral
