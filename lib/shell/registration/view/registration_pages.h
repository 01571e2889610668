#pragma once

#include "shell/registration/bloc/registration_wizard.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace kavsar {
class App;
class PageRegistry;

// The registration chat over the application's objects, with a sign-in state container of
// its own; `go` moves the router (to the start screen after the automatic sign-in, or to
// "/login").
std::unique_ptr<QWidget> makeRegisterScreen(App& app, std::function<void(const QString&)> go, RegistrationStart start);

// "RegisterScreen" (route "/register": categoryId, and optional initialUsername,
// initialChatId and aiMode).
void registerRegistrationPages(PageRegistry& pages, App& app);

}  // namespace kavsar
