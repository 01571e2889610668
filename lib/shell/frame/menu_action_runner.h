#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/menus/service/menu_category.h"

#include <QString>

#include <functional>

namespace toolkit::router {
class Router;
}

namespace kavsar {

// What the views that show menu entries cannot do by themselves. An unset `go` or `push`
// uses the router the tapped view sits in.
struct MenuActionHooks {
    std::function<void(const QString& location)> go;
    std::function<void(const QString& location)> push;
    // Every other action (a page of another feature, a tutorial video, the branch picker of
    // the workflow designer, the customers map, ...), carried out by whoever owns those.
    std::function<void(QWidget* context, const MenuCategory& entry)> other;
};

// Carries out the action of a tapped entry with `context` as the view it was tapped in.
using MenuActionRunner = std::function<void(QWidget* context, const MenuCategory& entry)>;

MenuActionRunner makeMenuActionRunner(MenuActionHooks hooks);

// The router whose page `widget` is part of; null outside any router.
toolkit::router::Router* routerOf(const QWidget* widget);

}  // namespace kavsar
