#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::settings {

// Until the settings hub exists, its route ("SettingsPage") shows its integrations section
// with the receipt settings card, which opens the receipt settings page over it.
void registerChekPages(PageRegistry& pages, App& app);

}  // namespace kavsar::settings
