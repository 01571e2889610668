#include "features/assistant/common/address_launch.h"

#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"

#include <QLoggingCategory>
#include <QUrl>

namespace kavsar::assistant {

namespace {

Q_LOGGING_CATEGORY(lcAddressLaunch, "kavsar.launch")

}  // namespace

QCoro::Task<void> launchWhenPossible(toolkit::channels::ChannelRegistry& channels, QUrl address) {
    const QVariantMap arguments{{QStringLiteral("url"), address.toString(QUrl::FullyEncoded)}};
    try {
        auto asking =
            channels.invokeMethod(QString::fromLatin1(platform_channels::kUrlLauncher),
                                  QString::fromLatin1(platform_channels::url_launcher::kCanLaunch), arguments);
        const QVariant can = co_await std::move(asking);
        if (!can.toBool()) {
            qCInfo(lcAddressLaunch).noquote() << "Could not launch" << address.toString();
            co_return;
        }
        auto launching =
            channels.invokeMethod(QString::fromLatin1(platform_channels::kUrlLauncher),
                                  QString::fromLatin1(platform_channels::url_launcher::kLaunch), arguments);
        co_await std::move(launching);
    } catch (const std::exception& error) {
        qCInfo(lcAddressLaunch).noquote() << "An address could not be opened:" << error.what();
    }
}

}  // namespace kavsar::assistant
