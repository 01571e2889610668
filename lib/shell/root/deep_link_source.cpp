#include "shell/root/deep_link_source.h"

#include "core/deep_links/deep_link.h"
#include "shell/root/deep_link_entry.h"
#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"

#include <QLoggingCategory>
#include <QPointer>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcDeepLinkSource, "kavsar.deep_links")

}  // namespace

DeepLinkSource& DeepLinkSource::of(toolkit::channels::ChannelRegistry& channels) {
    if (auto* source = channels.findChild<DeepLinkSource*>(QString(), Qt::FindDirectChildrenOnly))
        return *source;
    return *new DeepLinkSource(channels);
}

DeepLinkSource::DeepLinkSource(toolkit::channels::ChannelRegistry& channels) : QObject(&channels) {
    const QPointer<DeepLinkSource> self(this);
    channels.setApplicationHandler(
        QString::fromLatin1(platform_channels::kDeepLinks),
        [self](toolkit::channels::MethodCall call) -> QCoro::Task<QVariant> {
            if (call.method != QLatin1String(kDeepLinkMethod))
                throw toolkit::channels::MissingPluginError(call.channel, call.method);
            const QString text = call.arguments.toMap().value(QStringLiteral("url")).toString();
            if (!isAcceptedDeepLink(text)) {
                qCWarning(lcDeepLinkSource) << "a link that is not a deep link of the program was dropped";
                co_return QVariant();
            }
            if (self)
                Q_EMIT self->linkReceived(QUrl(text, QUrl::StrictMode));
            co_return QVariant();
        });
}

}  // namespace kavsar
