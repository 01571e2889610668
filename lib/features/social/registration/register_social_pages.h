#pragma once

#include "kit/widgets/widget_fwd.h"

#include <functional>

namespace toolkit::router {
class Router;
}

namespace kavsar {
class App;
struct AppRouterOptions;
}  // namespace kavsar

namespace kavsar::social {

// The social selling hub's pages ("SocialHubCards", "SocialChatPage", "SocialPostsPage",
// "SocialStoriesPage", "SocialChatReportScreen"), the AI-assistant frame, and the dashboard's
// cards that do more than go to a location. `router` gives the shown router, or null.
void registerSocialPages(AppRouterOptions& options, App& app, std::function<toolkit::router::Router*()> router);

// The home screen's card that leads to the dashboard ("/socialdash" pushed over the home).
QWidget* makeSocialSalesEntryCard(App& app, std::function<toolkit::router::Router*()> router, QWidget* parent);

}  // namespace kavsar::social
