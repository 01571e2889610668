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
// `dependencies`; its `go`, `signUp.openRegistration` and `openAuditChat` (which pushes
// "/audit-chat" with the questions) are filled from the page's router when left empty.
void addLoginPages(PageRegistry& pages, LoginPageDependencies dependencies);

// The sign-in method dialog's services of the sign-in pages, for a flow that ends in it outside
// them (the free audit); `openRegistration` is the caller's. Empty before registerLoginPages.
SignUpServices signUpServices(App& app);

// The same over the application's objects. The process-wide PersistedStateStore must be open.
void registerLoginPages(PageRegistry& pages, App& app);

}  // namespace kavsar
