#pragma once

// What the menu tests share: menu entries written briefly, menus and search results read
// back as their titles, and a session whose permission codes cannot be read.

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/records/user/role_permissions.h"
#include "shell/menus/page_search/page_search.h"
#include "shell/menus/service/menu_category.h"

#include <QLabel>
#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QWidget>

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

// The stored codes become a value of another kind, so reading them is a failure of the store
// (no menu at all) rather than an empty list (a menu with nothing in it).
inline void makePermissionsUnreadable() {
    ApiClient::preferences()->setValue(QLatin1String(UserStorage::kPermissions),
                                       QStringList{QStringLiteral("VIEW_PRODUCT"), QStringLiteral("ADD_TRADE")});
}

// The messages of the error cards shown over `window`.
inline QStringList toastMessages(const QWidget& window) {
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>(QStringLiteral("appToastMessage")))
        texts.append(label->text());
    return texts;
}

}  // namespace kavsar::testing
