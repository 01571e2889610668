#pragma once

class QUrl;

namespace host {

class PlatformServices;

// Whether an address may be handed to the system's handler: http and https with a host,
// tel:, sms: and mailto:. Anything else (file:, script schemes, our own scheme, relative
// text) could make the system run or open something the server chose, so it is refused.
bool isLaunchableUrl(const QUrl& url);

void registerUrlLauncher(PlatformServices& services);

}  // namespace host
