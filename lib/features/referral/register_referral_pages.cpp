#include "features/referral/register_referral_pages.h"

#include "core/config/deployment_config.h"
#include "features/referral/view/referral_summary_page.h"
#include "features/referral/view/withdraw_requests_page.h"
#include "shell/root/app.h"
#include "shell/root/platform_channels.h"
#include "shell/router/page_registry.h"
#include "toolkit/channels/channel_registry.h"

#include <QLoggingCategory>

namespace kavsar::referral {

namespace {

Q_LOGGING_CATEGORY(lcReferralPages, "kavsar.referral.pages")

// Opens `address` through the platform's URL launcher when it says it can.
QCoro::Task<void> launch(toolkit::channels::ChannelRegistry& channels, QUrl address) {
    const QVariantMap arguments{{QStringLiteral("url"), address.toString(QUrl::FullyEncoded)}};
    try {
        auto asking =
            channels.invokeMethod(QString::fromLatin1(platform_channels::kUrlLauncher),
                                  QString::fromLatin1(platform_channels::url_launcher::kCanLaunch), arguments);
        const QVariant can = co_await std::move(asking);
        if (!can.toBool())
            co_return;
        auto launching =
            channels.invokeMethod(QString::fromLatin1(platform_channels::kUrlLauncher),
                                  QString::fromLatin1(platform_channels::url_launcher::kLaunch), arguments);
        co_await std::move(launching);
    } catch (const std::exception& error) {
        qCInfo(lcReferralPages).noquote() << "Could not open a link:" << error.what();
    }
}

}  // namespace

void registerReferralPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("ReferralSummaryPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        ReferralPageHooks hooks;
        hooks.videoLink = DeploymentConfig::current().referralVideoLink;
        toolkit::channels::ChannelRegistry* channels = &app.channels();
        hooks.openLink = [channels](const QUrl& address) { launch(*channels, address); };
        return std::make_unique<ReferralSummaryPage>(request.client, app.tr(), std::move(hooks));
    });
    pages.add(QStringLiteral("WithdrawRequestsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<WithdrawRequestsPage>(request.client, app.tr());
    });
}

}  // namespace kavsar::referral
