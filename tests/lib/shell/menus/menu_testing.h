#pragma once

// What the menu tests share: menu entries written briefly, and menus and search results
// read back as their titles.

#include "core/records/user/role_permissions.h"
#include "shell/menus/page_search/page_search.h"
#include "shell/menus/service/menu_category.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavsar::testing {

// Titles with letters beyond ASCII, as the source spells them.
inline QString u8(const char* text) {
    return QString::fromUtf8(text);
}

inline QStringList titles(const QList<MenuCategory>& entries) {
    QStringList out;
    for (const MenuCategory& entry : entries)
        out.append(entry.title);
    return out;
}

inline QStringList titles(const QList<PageSearchEntry>& entries) {
    QStringList out;
    for (const PageSearchEntry& e : entries)
        out.append(e.entry.title);
    return out;
}

// An entry that navigates to `route`; without a route it does nothing.
inline MenuCategory leaf(const QString& title, const QString& route) {
    MenuCategory entry;
    entry.title = title;
    entry.route = route;
    if (!route.isEmpty())
        entry.onTap = NavigateAction{route};
    return entry;
}

// Every permission code of the catalogue: the menu of a user who may do everything.
inline QStringList allCatalogueCodes() {
    QStringList codes;
    for (const auto& [category, categoryCodes] : fullPermissionCatalogue())
        codes += categoryCodes;
    return codes;
}

}  // namespace kavsar::testing
