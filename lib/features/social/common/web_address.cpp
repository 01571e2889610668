#include "features/social/common/web_address.h"

#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"

#include <QUrl>
#include <QVariantMap>

namespace kavsar::social {

bool openWebAddress(toolkit::channels::ChannelRegistry& channels, const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (address.trimmed().isEmpty() || !url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    auto launching = channels.invokeMethod(QString::fromLatin1(platform_channels::kUrlLauncher),
                                           QString::fromLatin1(platform_channels::url_launcher::kLaunch),
                                           QVariantMap{{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}});
    Q_UNUSED(launching);
    return true;
}

}  // namespace kavsar::social
