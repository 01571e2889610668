#pragma once

#include <QString>

#include <optional>

namespace kavsar::learning {

// The video id of a lesson's link, as the video dialogs read one: a bare 11-character id, or
// an https address of the video site's watch, shorts or embed page (also on its
// privacy-enhanced embed host) or its short-link host, the id ending with the link or before a
// character that cannot be part of it. Any other link has none.
std::optional<QString> videoIdOf(const QString& link);

// Whether a link may be handed to the browser: http(s) addresses only.
bool isWebLink(const QString& link);

}  // namespace kavsar::learning
