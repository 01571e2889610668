#pragma once

// The host's way to the deep links (core/deep_links): the hand-over of a second start, and the
// relay of the running program, which passes every link it takes to the application on the
// deep-link channel. Both load the features library first when it is not loaded yet.

#include "core/deep_links/deep_link.h"

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {

// The method of the deep-link channel by which the application hears of a link: {"url": text}.
inline constexpr char kDeepLinkMethod[] = "linkReceived";

// False when no running program took the link.
bool handOverDeepLink(const QString& serverName, const QString& link, int timeoutMs = 3000);

// A relay listening under `serverName` that delivers each accepted link to the application's
// handler of the deep-link channel, then calls `delivered`; null when it cannot listen.
DeepLinkRelay* startDeepLinkRelay(toolkit::channels::ChannelRegistry& channels, const QString& serverName,
                                  std::function<void(const QString&)> delivered, QObject* parent);

// Hands one link to the application on the deep-link channel, as the relay does.
QCoro::Task<void> deliverDeepLink(toolkit::channels::ChannelRegistry& channels, QString link);

}  // namespace kavsar
