#include "features/referral/register_referral_pages.h"

#include "core/config/deployment_config.h"
#include "features/assistant/common/address_launch.h"
#include "features/referral/view/referral_summary_page.h"
#include "features/referral/view/withdraw_requests_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"
#include "toolkit/channels/channel_registry.h"

namespace kavsar::referral {

void registerReferralPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("ReferralSummaryPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        ReferralPageHooks hooks;
        hooks.videoLink = DeploymentConfig::current().referralVideoLink;
        toolkit::channels::ChannelRegistry* channels = &app.channels();
        hooks.openLink = [channels](const QUrl& address) { assistant::launchWhenPossible(*channels, address); };
        return std::make_unique<ReferralSummaryPage>(request.client, app.tr(), std::move(hooks));
    });
    pages.add(QStringLiteral("WithdrawRequestsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<WithdrawRequestsPage>(request.client, app.tr());
    });
}

}  // namespace kavsar::referral
