#include "host/native_plugins.h"

#include "host/plugins/file_selector.h"
#include "host/plugins/screen_info.h"
#include "host/plugins/url_launcher.h"
#include "host/plugins/window_manager.h"
#include "shell/root/platform_channels.h"

#include <array>

namespace host {

namespace channel = kavsar::platform_channels;

namespace {

// Deep links of the "velqora://" scheme, sharing, printing and the rest have no handler on
// this platform; features that print or pick images use Qt directly.
const std::array<NativePlugin, 20> kPlugins{{
    {QStringLiteral("deep links"), channel::kDeepLinks},
    {QStringLiteral("audio playback"), channel::kAudioPlayback},
    {QStringLiteral("text conversion to and from code pages"), channel::kCodePageConversion},
    {QStringLiteral("network connectivity"), channel::kNetworkConnectivity},
    {QStringLiteral("emoji picker"), channel::kEmojiPicker},
    {QStringLiteral("file selection"), channel::kFileSelector, &registerFileSelector},
    {QStringLiteral("identity-provider authentication"), channel::kIdentityProviderAuth},
    {QStringLiteral("identity-provider core"), channel::kIdentityProviderCore},
    {QStringLiteral("embedded web view"), channel::kWebView},
    {QStringLiteral("native alert dialogs"), channel::kAlertDialogs},
    {QStringLiteral("real-time media"), channel::kRealTimeMedia},
    {QStringLiteral("saving images to the gallery"), channel::kGallerySaver},
    {QStringLiteral("geolocation"), channel::kGeolocation},
    {QStringLiteral("runtime permissions"), channel::kPermissions},
    {QStringLiteral("printing"), channel::kPrinting},
    {QStringLiteral("audio recording"), channel::kAudioRecording},
    {QStringLiteral("screen information"), channel::kScreenInfo, &registerScreenInfo},
    {QStringLiteral("sharing"), channel::kSharing},
    {QStringLiteral("URL launching"), channel::kUrlLauncher, &registerUrlLauncher},
    {QStringLiteral("desktop window control"), channel::kWindowManager, &registerWindowManager},
}};

}  // namespace

std::span<const NativePlugin> nativePlugins() {
    return kPlugins;
}

void RegisterNativePlugins(PlatformServices& services) {
    for (const NativePlugin& plugin : kPlugins) {
        if (plugin.registerWith) {
            plugin.registerWith(services);
        }
    }
}

}  // namespace host
