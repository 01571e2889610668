#pragma once

// The application's one source of deep links: it takes the calls of the deep-link channel
// (platform_channels::kDeepLinks, method "linkReceived" with {"url": text}) and tells every
// screen that listens of each accepted "velqora://" link. Screens connect to it while they
// live; none of them takes the channel for itself.

#include <QObject>
#include <QUrl>

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {

class DeepLinkSource : public QObject {
    Q_OBJECT

public:
    // The registry's source, made on first use as the registry's child.
    static DeepLinkSource& of(toolkit::channels::ChannelRegistry& channels);

Q_SIGNALS:
    void linkReceived(const QUrl& link);

private:
    explicit DeepLinkSource(toolkit::channels::ChannelRegistry& channels);
};

}  // namespace kavsar
