#pragma once

// The channels of the native plug-ins through which the application reaches the platform
// (toolkit/channels). The host registers a handler for those this platform can serve; a
// call on any other fails with toolkit::channels::MissingPluginError.
namespace kavsar::platform_channels {

inline constexpr char kDeepLinks[] = "kavsar/deep_links";
inline constexpr char kAudioPlayback[] = "kavsar/audio_playback";
inline constexpr char kCodePageConversion[] = "kavsar/code_page_conversion";
inline constexpr char kNetworkConnectivity[] = "kavsar/network_connectivity";
inline constexpr char kEmojiPicker[] = "kavsar/emoji_picker";
inline constexpr char kFileSelector[] = "kavsar/file_selector";
inline constexpr char kIdentityProviderAuth[] = "kavsar/identity_provider_auth";
inline constexpr char kIdentityProviderCore[] = "kavsar/identity_provider_core";
inline constexpr char kWebView[] = "kavsar/web_view";
inline constexpr char kAlertDialogs[] = "kavsar/alert_dialogs";
inline constexpr char kRealTimeMedia[] = "kavsar/real_time_media";
inline constexpr char kGallerySaver[] = "kavsar/gallery_saver";
inline constexpr char kGeolocation[] = "kavsar/geolocation";
inline constexpr char kPermissions[] = "kavsar/permissions";
inline constexpr char kPrinting[] = "kavsar/printing";
inline constexpr char kAudioRecording[] = "kavsar/audio_recording";
inline constexpr char kScreenInfo[] = "kavsar/screen_info";
inline constexpr char kSharing[] = "kavsar/sharing";
inline constexpr char kUrlLauncher[] = "kavsar/url_launcher";
inline constexpr char kWindowManager[] = "kavsar/window_manager";

// Methods of kUrlLauncher. Both take {"url": text} and answer a bool; only http(s), tel:,
// sms: and mailto: addresses are opened.
namespace url_launcher {
inline constexpr char kCanLaunch[] = "canLaunch";
inline constexpr char kLaunch[] = "launch";
}  // namespace url_launcher

// Methods of kFileSelector, shown and awaited without blocking the event loop.
namespace file_selector {
// {"title", "filters": ["Images (*.png *.jpg)", ...], "multiple": bool} -> list of paths,
// empty when cancelled.
inline constexpr char kOpenFiles[] = "openFiles";
// {"title", "suggestedName", "filters"} -> path, or null when cancelled.
inline constexpr char kSaveFile[] = "saveFile";
// {"title"} -> path, or null when cancelled.
inline constexpr char kDirectory[] = "getDirectoryPath";
}  // namespace file_selector

// Methods of kScreenInfo: {"name", "x", "y", "width", "height", "availableX", "availableY",
// "availableWidth", "availableHeight", "devicePixelRatio"} per screen, in logical units.
namespace screen_info {
inline constexpr char kPrimaryScreen[] = "primaryScreen";
inline constexpr char kAllScreens[] = "allScreens";
}  // namespace screen_info

// Methods of kWindowManager, on the application's main window.
namespace window_manager {
// Takes the window out of full-screen, maximised or minimised state.
inline constexpr char kWaitUntilReadyToShow[] = "waitUntilReadyToShow";
// {"titleBarStyle": "normal", "windowButtonVisibility": true}
inline constexpr char kSetTitleBarStyle[] = "setTitleBarStyle";
// {"width", "height", "devicePixelRatio"}: logical units.
inline constexpr char kSetMinimumSize[] = "setMinimumSize";
// Restores a minimised window, shows and activates it (once its first frame is drawn).
inline constexpr char kShow[] = "show";
inline constexpr char kFocus[] = "focus";
// {"value": bool}
inline constexpr char kSetPreventClose[] = "setPreventClose";
inline constexpr char kSetSkipTaskbar[] = "setSkipTaskbar";
}  // namespace window_manager

}  // namespace kavsar::platform_channels
