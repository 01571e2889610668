#include "shell/home/register_home_pages.h"

#include "kit/style/app_toast.h"
#include "shell/frame/menu_action_runner.h"
#include "shell/home/home_screen.h"
#include "shell/profile/screen/profil_screen.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

#include <chrono>

namespace kavsar {

void registerHomePages(PageRegistry& pages, App& app, HomeScreenParts features) {
    pages.add(QStringLiteral("HomeScreen"), [&app, features](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* appRouter = &request.appRouter;
        // The router does not exist yet while the first page is built, so it is looked up
        // at the moment of the tap.
        auto go = [appRouter](const QString& location) {
            if (toolkit::router::Router* router = appRouter->router())
                router->go(location);
        };
        auto push = [appRouter](const QString& location) {
            if (toolkit::router::Router* router = appRouter->router())
                router->push(location);
        };
        MenuOpener opener;
        opener.runAction = makeMenuActionRunner(MenuActionHooks{go, push, features.menuAction});
        opener.navigate = go;
        opener.showMessage = [](QWidget* context, const QString& text) {
            AppNotice::show(context, text, std::chrono::seconds(2));
        };
        HomeScreenParts parts = features;
        parts.profilePage = [&app](QWidget* parent) -> QWidget* { return new ProfilScreen(app, parent); };
        HomeScreenContext context{.client = request.client,
                                  .tr = app.tr(),
                                  .userRepository = app.userRepository(),
                                  .preferences = app.persistentStorage(),
                                  .formats = app.numberFormatStore(),
                                  .opener = std::move(opener),
                                  .parts = std::move(parts)};
        return std::make_unique<HomeScreen>(std::move(context));
    });
}

}  // namespace kavsar
