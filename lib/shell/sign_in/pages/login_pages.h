#pragma once

#include "shell/sign_in/view/login_view.h"

#include <QString>

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {
class App;
class PageRegistry;

// Opens an address through the host's URL-launching channel; false when it cannot.
BrowserLauncher browserOverChannel(toolkit::channels::ChannelRegistry& channels);

// Adds "LoginPage" (arguments "aiMode", "startSignUp") and "AiAssistantEntryPage", built over
// `dependencies`; its `go` and `signUp.openRegistration` are filled from the page's router
// when left empty.
void addLoginPages(PageRegistry& pages, LoginPageDependencies dependencies);

// The same over the application's objects. The process-wide PersistedStateStore must be open.
void registerLoginPages(PageRegistry& pages, App& app);

}  // namespace kavsar
