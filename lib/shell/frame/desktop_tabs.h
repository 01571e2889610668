#pragma once

#include "shell/menus/service/menu_category.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// One desktop tab: a location the user opened in this window, not a live page.
struct DesktopPageTab {
    int id = 0;  // never reused within a frame
    QString route;
    QString title;

    DesktopPageTab copyWith(const QString& newTitle) const { return {id, route, newTitle}; }
    bool operator==(const DesktopPageTab&) const = default;
};

// The title of the first entry (depth first, a group before its own sub-entries) whose
// route has the path of `location`; query parameters play no part.
std::optional<QString> findMenuTitle(const QString& location, const QList<MenuCategory>& entries);

// The menu's title of the route when it has one that is not blank, else the trimmed
// `title`, else `appName`.
QString desktopTabTitle(const QList<MenuCategory>& menu, const QString& title, const QString& route,
                        const QString& appName);

}  // namespace kavsar
