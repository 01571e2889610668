#include "shell/frame/main_frame.h"

#include "shell/menus/page_search_dialog/page_search_dialog.h"
#include "shell/root/app.h"

#include "toolkit/router/router.h"

#include <QPointer>

namespace kavsar {

std::unique_ptr<ShellDecoration> makeMainFrame(App& app, SidebarController& sidebar, MainFrameOptions options) {
    if (!options.translate) {
        Tr* tr = &app.tr();
        options.translate = [tr](const QString& key) { return tr->text(key); };
    }
    if (!options.language) {
        options.language = &app.tr();
    }
    if (!options.sidebar.hooks.signOut) {
        AuthenticationBloc* authentication = &app.authenticationBloc();
        options.sidebar.hooks.signOut = [authentication] { authentication->add(LoggedOut{}); };
    }
    if (!options.pageSearchButton) {
        const MenuActionHooks hooks = options.menuActions;
        options.pageSearchButton = [&app, hooks](QWidget* parent) -> QWidget* {
            const QPointer<QWidget> place(parent);
            MenuOpener opener;
            opener.runAction = makeMenuActionRunner(hooks);
            opener.navigate = [hooks, place](const QString& route) {
                if (hooks.go) {
                    hooks.go(route);
                } else if (toolkit::router::Router* router = place ? routerOf(place) : nullptr) {
                    router->go(route);
                }
            };
            return new GlobalPageSearchButton(app.apiClient(), app.tr(), std::move(opener), parent);
        };
    }
    return std::make_unique<NavigationViewWidget>(app.apiClient(), sidebar, std::move(options));
}

}  // namespace kavsar
