#pragma once

// Addresses that pages hand to the platform: the assistant's links, a candidate's phone number,
// the referral page's links.

#include <QCoroTask>

class QUrl;

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar::assistant {

// Asks the platform's URL launcher first and opens `address` only when it says it can; the
// launcher itself opens nothing but http(s), tel:, sms: and mailto:. A missing or failing
// launcher opens nothing and says so in the log.
QCoro::Task<void> launchWhenPossible(toolkit::channels::ChannelRegistry& channels, QUrl address);

}  // namespace kavsar::assistant
