#include "shell/root/deep_link_entry.h"

#include "shell/root/app_features.h"
#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"

#include <QLoggingCategory>
#include <QPointer>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcDeepLinks, "kavsar.deep_links")

bool transportReady() {
    if (!deepLinkTransport().handOver)
        loadFeatures();
    return deepLinkTransport().handOver && deepLinkTransport().makeRelay;
}

}  // namespace

bool handOverDeepLink(const QString& serverName, const QString& link, int timeoutMs) {
    if (!isAcceptedDeepLink(link) || !transportReady())
        return false;
    return deepLinkTransport().handOver(serverName, link, timeoutMs);
}

QCoro::Task<void> deliverDeepLink(toolkit::channels::ChannelRegistry& channels, QString link) {
    try {
        auto delivering = channels.deliverToApplication(QString::fromLatin1(platform_channels::kDeepLinks),
                                                        QString::fromLatin1(kDeepLinkMethod),
                                                        QVariantMap{{QStringLiteral("url"), link}});
        co_await std::move(delivering);
    } catch (const toolkit::channels::MissingPluginError&) {
        qCInfo(lcDeepLinks) << "a deep link arrived while no screen listens for it";
    } catch (const std::exception& error) {
        qCWarning(lcDeepLinks) << "the deep-link handler failed:" << error.what();
    }
}

DeepLinkRelay* startDeepLinkRelay(toolkit::channels::ChannelRegistry& channels, const QString& serverName,
                                  std::function<void(const QString&)> delivered, QObject* parent) {
    if (!transportReady())
        return nullptr;
    QPointer<toolkit::channels::ChannelRegistry> registry(&channels);
    auto deliver = [registry, delivered](const QString& link) {
        if (registry)
            deliverDeepLink(*registry, link);
        if (delivered)
            delivered(link);
    };
    DeepLinkRelay* relay = deepLinkTransport().makeRelay(serverName, std::move(deliver), parent);
    if (relay && !relay->listen()) {
        delete relay;
        return nullptr;
    }
    return relay;
}

}  // namespace kavsar
