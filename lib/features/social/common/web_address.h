#pragma once

// Opening a web address of the social pages (a profile, a post, a story) with the system: only
// "http" and "https" addresses are handed on; any other is refused.

#include <QString>

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar::social {

// False, and nothing opened, when the address is not a valid http(s) address.
bool openWebAddress(toolkit::channels::ChannelRegistry& channels, const QString& address);

}  // namespace kavsar::social
