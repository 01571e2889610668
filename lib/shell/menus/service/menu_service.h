#pragma once

#include "shell/menus/service/menu_category.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace kavsar {
class ApiClient;
class Tr;
class UserStorage;

// The main menu of the signed-in user. Nothing is cached: every call reads the stored
// permission codes again and builds a new tree, so a caller sees new codes or a new
// language only when it asks again.
class MenuServices {
public:
    // Reads the codes through the client's session store; fails only when that read fails.
    static QCoro::Task<QList<MenuCategory>> getMenuCategories(const ApiClient& client);
    static QCoro::Task<QList<MenuCategory>> getMenuCategories(const UserStorage& storage);
    // The menu, or none (the failure logged) when the codes could not be read, for a view that
    // keeps what it shows until a menu is there.
    static QCoro::Task<std::optional<QList<MenuCategory>>> readMenu(const UserStorage& storage);
    // The menu with its titles in the language of `tr`, for a dialog that lists it. When the
    // codes could not be read there is none: the failure is logged and told, as an error card
    // over the window of `context` (while it exists), so the user knows to press again.
    static QCoro::Task<std::optional<QList<MenuCategory>>> getTranslatedMenu(const ApiClient& client, const Tr& tr,
                                                                             QPointer<QWidget> context);

    // The five sections joined in order (general and customers, commerce, inventory and
    // logistics, online market, production and system), empty slots left out. Nothing is
    // sorted: the menu keeps the order of the tables.
    static QList<MenuCategory> buildMenuCategories(const QStringList& permissions);
};

// Where the workflow entry goes once a branch has been picked; both ids percent-encoded
// as query values.
QString workflowRoute(const QString& branchId, const QString& businessId);

}  // namespace kavsar
