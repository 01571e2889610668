#pragma once

// Shorthands that keep the section tables close to one row per entry.

#include "shell/menus/service/menu_service_context.h"

namespace kavsar::menu_table {

// A title's translation key, resolved when the menu is shown; many keys are the Uzbek text
// itself, which the Uzbek file maps to itself.
struct Title {
    QString key;
};

inline Title key(const char* text) {
    return {QString::fromUtf8(text)};
}

inline MenuNode row(Title title, QStringList anyOf, MenuAction action, QString route = {}) {
    MenuNode node;
    node.entry.title = std::move(title.key);
    node.entry.titleIsKey = true;
    node.entry.onTap = std::move(action);
    node.entry.route = std::move(route);
    node.anyOf = std::move(anyOf);
    return node;
}

// Navigates to `path` and is known by it.
inline MenuNode page(Title title, QStringList anyOf, QString path) {
    return row(std::move(title), std::move(anyOf), NavigateAction{path}, path);
}

// Navigates to `path` without being known by it (tabs of one page, a page opened in a
// mode); the glyph identifies the entry.
inline MenuNode pageVariant(Title title, QStringList anyOf, QString path, QString icon) {
    return row(std::move(title), std::move(anyOf), NavigateAction{std::move(path)}).withIcon(icon);
}

inline MenuNode video(Title title, QStringList anyOf, MenuVideo which) {
    return row(std::move(title), std::move(anyOf), TutorialVideoAction{which})
        .withIcon(QStringLiteral("play_circle_fill_outlined"));
}

inline MenuNode group(Title title, QStringList anyOf, QList<MenuNode> children, bool dropWhenEmpty = false) {
    MenuNode node = row(std::move(title), std::move(anyOf), std::monostate{});
    node.children = std::move(children);
    node.dropWhenEmpty = dropWhenEmpty;
    return node;
}

inline constexpr bool kDropWhenEmpty = true;

}  // namespace kavsar::menu_table
