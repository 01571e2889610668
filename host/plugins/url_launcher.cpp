#include "host/plugins/url_launcher.h"

#include "host/platform_services.h"
#include "shell/root/platform_channels.h"

#include <QUrl>

namespace host {

namespace {

namespace channel = kavsar::platform_channels;

QCoro::Task<QVariant> handleUrlLauncher(PlatformServices& services, toolkit::channels::MethodCall call) {
    const QUrl url(call.arguments.toMap().value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    if (call.method == QLatin1String(channel::url_launcher::kCanLaunch)) {
        co_return isLaunchableUrl(url);
    }
    if (call.method == QLatin1String(channel::url_launcher::kLaunch)) {
        co_return isLaunchableUrl(url) && services.openUrl(url);
    }
    throw toolkit::channels::MissingPluginError(call.channel, call.method);
}

}  // namespace

bool isLaunchableUrl(const QUrl& url) {
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return !url.host().isEmpty();
    }
    return (scheme == QLatin1String("tel") || scheme == QLatin1String("sms") || scheme == QLatin1String("mailto")) &&
           !url.path().isEmpty();
}

void registerUrlLauncher(PlatformServices& services) {
    services.channels().registerHandler(
        QLatin1String(channel::kUrlLauncher),
        [&services](toolkit::channels::MethodCall call) { return handleUrlLauncher(services, std::move(call)); });
}

}  // namespace host
