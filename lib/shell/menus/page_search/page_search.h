#pragma once

#include "shell/menus/service/menu_category.h"

#include <QList>
#include <QString>

namespace kavsar {

// One page that the global search can find.
struct PageSearchEntry {
    MenuCategory entry;
    // The entry's title at the top level, otherwise the titles of its groups and its own
    // joined by " • ".
    QString pathLabel;
    // Normal form of the title, the group titles, the route and the route's synonyms.
    QString searchText;
    // Normal form of the title, for ranking.
    QString normalizedTitle;

    bool operator==(const PageSearchEntry&) const = default;
};

// The form in which queries and pages are compared: lower case, apostrophe-like
// characters removed (so ta'minotchi and ta’minotchi meet), runs of "-", "_", "/", "."
// and ":" and runs of white space each one blank, trimmed. Latin and Cyrillic, x and h
// stay apart; the synonyms bridge the common variants.
QString normalizePageSearch(const QString& text);

// Every leaf of the menu (an entry without sub-entries that has a route or an action),
// sorted by lower-cased title. Groups are never entries themselves. Titles are searched
// as they stand in `menu`, so translate them first.
QList<PageSearchEntry> buildPageSearchEntries(const QList<MenuCategory>& menu);

// The entries to show for `query`: with an empty query the first 30 in their order;
// otherwise those whose search text holds every word of the query, titles that start
// with the query first, then titles that contain it, then the rest, each by title; at
// most 50.
QList<PageSearchEntry> pageSearchResults(const QList<PageSearchEntry>& entries, const QString& query);

// The one of three texts for the interface language: Russian for "ru", English for "en",
// Uzbek for every other code.
QString pageSearchText(const QString& languageCode, const QString& english, const QString& russian,
                       const QString& uzbek);

}  // namespace kavsar
