#include "shell/frame/menu_action_runner.h"

#include "toolkit/router/router.h"

#include <QDebug>
#include <QPointer>

namespace kavsar {

toolkit::router::Router* routerOf(const QWidget* widget) {
    for (QWidget* at = widget ? widget->parentWidget() : nullptr; at; at = at->parentWidget()) {
        if (auto* router = qobject_cast<toolkit::router::Router*>(at)) {
            return router;
        }
    }
    return nullptr;
}

namespace {

void pushOver(toolkit::router::Router* router, const QString& location) {
    // Nobody awaits what the pushed page gives back.
    router->push(location);
}

}  // namespace

MenuActionRunner makeMenuActionRunner(MenuActionHooks hooks) {
    return [hooks = std::move(hooks)](QWidget* context, const MenuCategory& entry) {
        if (const auto* navigate = std::get_if<NavigateAction>(&entry.onTap)) {
            if (hooks.go) {
                hooks.go(navigate->path);
            } else if (toolkit::router::Router* router = routerOf(context)) {
                router->go(navigate->path);
            }
            return;
        }
        if (const auto* push = std::get_if<PushAction>(&entry.onTap)) {
            if (hooks.push) {
                hooks.push(push->path);
            } else if (toolkit::router::Router* router = routerOf(context)) {
                pushOver(router, push->path);
            }
            return;
        }
        if (!entry.hasOnTap()) {
            return;
        }
        if (hooks.other) {
            hooks.other(context, entry);
            return;
        }
        qWarning().noquote() << "❌ Menyu amali bajarilmadi (ochuvchi berilmagan):" << entry.title;
    };
}

}  // namespace kavsar
