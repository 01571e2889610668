#include "shell/menus/service/menu_service_context.h"

#include <algorithm>

namespace kavsar {

MenuNode MenuNode::withPicture(const QString& imagePath) const {
    MenuNode copy = *this;
    copy.entry.imagePath = imagePath;
    return copy;
}

MenuNode MenuNode::withIcon(const QString& icon) const {
    MenuNode copy = *this;
    copy.entry.icon = icon;
    return copy;
}

MenuBuildContext::MenuBuildContext(const QStringList& permissions)
    : m_permissions(permissions.cbegin(), permissions.cend()) {}

bool MenuBuildContext::hasPermission(const QString& code) const {
    return m_permissions.contains(code);
}

std::optional<MenuCategory> MenuBuildContext::buildMenuCategoryIfVisible(MenuCategory group,
                                                                         QList<MenuCategory> subMenu) const {
    if (subMenu.isEmpty())
        return std::nullopt;
    group.subMenu = std::move(subMenu);
    return group;
}

QList<std::optional<MenuCategory>> MenuBuildContext::build(const QList<MenuNode>& section) const {
    QList<std::optional<MenuCategory>> slots;
    slots.reserve(section.size());
    for (const MenuNode& node : section)
        slots.append(buildNode(node));
    return slots;
}

bool MenuBuildContext::passes(const MenuNode& node) const {
    return node.anyOf.isEmpty() ||
           std::ranges::any_of(node.anyOf, [this](const QString& code) { return hasPermission(code); });
}

std::optional<MenuCategory> MenuBuildContext::buildNode(const MenuNode& node) const {
    if (!passes(node))
        return std::nullopt;
    QList<MenuCategory> subMenu;
    for (const MenuNode& child : node.children) {
        if (std::optional<MenuCategory> entry = buildNode(child))
            subMenu.append(std::move(*entry));
    }
    if (node.dropWhenEmpty)
        return buildMenuCategoryIfVisible(node.entry, std::move(subMenu));
    MenuCategory entry = node.entry;
    entry.subMenu = std::move(subMenu);
    return entry;
}

}  // namespace kavsar
