#pragma once

#include "shell/menus/service/menu_category.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

// One row of a section's table: the entry with the codes that show it and, for a group,
// the rows of its sub-menu.
struct MenuNode {
    // The entry without its sub-menu.
    MenuCategory entry;
    // Shown when any one of these codes is held; empty for rows shown to everyone.
    QStringList anyOf;
    QList<MenuNode> children;
    // A group that vanishes when none of its rows passed; other groups are added as built,
    // with an empty sub-menu if need be.
    bool dropWhenEmpty = false;

    MenuNode withPicture(const QString& imagePath) const;
    MenuNode withIcon(const QString& icon) const;
};

// What every section builder is given: the permission codes stored with the session,
// read once per build.
class MenuBuildContext {
public:
    explicit MenuBuildContext(const QStringList& permissions);

    // Whole-text, case-sensitive: no prefixes, no wildcards, no code standing for others.
    bool hasPermission(const QString& code) const;

    // `group` with `subMenu` when that holds at least one entry; nothing otherwise.
    std::optional<MenuCategory> buildMenuCategoryIfVisible(MenuCategory group, QList<MenuCategory> subMenu) const;

    // The rows of a section as entries in table order; a row whose test fails leaves an
    // empty slot. A row inside a group needs the group's test as well as its own.
    QList<std::optional<MenuCategory>> build(const QList<MenuNode>& section) const;

private:
    bool passes(const MenuNode& node) const;
    std::optional<MenuCategory> buildNode(const MenuNode& node) const;

    QSet<QString> m_permissions;
};

}  // namespace kavsar
