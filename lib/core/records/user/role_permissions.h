#pragma once

// The vocabulary of permission codes, sorted into the categories the role editor shows.
// Codes are compared as exact, case-sensitive texts.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

namespace kavsar {

// Category key to its codes, both in display order.
using PermissionCatalogue = QList<std::pair<QString, QStringList>>;

// The full catalogue: 50 categories, 241 codes.
const PermissionCatalogue& fullPermissionCatalogue();

// The catalogue every reader sees: the full one, or the copy filtered to what the server
// allows the business once the role editor has restricted it.
PermissionCatalogue categorizedPermissions();

// Replaces the catalogue by the full one filtered to `allowed`: order kept, each category
// keeps only its allowed codes, categories left empty are dropped. Always filters the full
// catalogue, so a restriction never narrows an earlier one.
void restrictCategorizedPermissions(const QSet<QString>& allowed);

// Puts the full catalogue back. Sign-out calls it so that one business's restriction does
// not carry over into the next user's session.
void resetCategorizedPermissions();

// `catalogue` with only the codes in `allowed`, empty categories dropped.
PermissionCatalogue filterPermissionCatalogue(const PermissionCatalogue& catalogue, const QSet<QString>& allowed);

// The five core staff positions (the codes of "main_position"), in order: DELIVERY, AGENT,
// TRADER, ISHLAB_CHIQARUVVCHI, RORAVUZU.
const QStringList& coreRoles();

// Translation keys under which categories and codes are shown.
QString permissionCategoryTitleKey(const QString& category);           // "hr_manager.category_" + key
QString permissionCategoryTooltipKey(const QString& category);         // "hr_manager.tooltip_" + key + "_text"
QString permissionCategoryColoredTooltipKey(const QString& category);  // ... + "_text_colored"
QString permissionLabelKey(const QString& code);                       // "hr_manager." + code in lower case

}  // namespace kavsar
