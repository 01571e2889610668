#include "shell/frame/desktop_tabs.h"

#include <QUrl>

namespace kavsar {

namespace {

QString pathOf(const QString& location) {
    const QUrl url(location);
    return url.isValid() ? url.path() : location;
}

}  // namespace

std::optional<QString> findMenuTitle(const QString& location, const QList<MenuCategory>& entries) {
    const QString path = pathOf(location);
    for (const MenuCategory& entry : entries) {
        if (!entry.route.isEmpty()) {
            const QUrl route(entry.route);
            if (route.isValid() && route.path() == path) {
                return entry.title;
            }
        }
        if (std::optional<QString> found = findMenuTitle(location, entry.subMenu)) {
            return found;
        }
    }
    return std::nullopt;
}

QString desktopTabTitle(const QList<MenuCategory>& menu, const QString& title, const QString& route,
                        const QString& appName) {
    const std::optional<QString> menuTitle = findMenuTitle(route, menu);
    if (menuTitle && !menuTitle->trimmed().isEmpty()) {
        return *menuTitle;
    }
    const QString trimmed = title.trimmed();
    return trimmed.isEmpty() ? appName : trimmed;
}

}  // namespace kavsar
