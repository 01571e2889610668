#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::recruiting {

// The recruiting bot settings page, opened with the business id.
void registerBotSettingsPage(PageRegistry& pages, App& app);

}  // namespace kavsar::recruiting
