#pragma once

// The fixed list from which role icons are chosen: the key stored as a role's icon and the
// name of the icon drawn for it.

#include <QList>
#include <QString>

namespace kavsar::org_structure {

struct IconItem {
    QString name;  // the key stored as the role's icon
    QString icon;  // the icon drawn for it
};

// In catalogue order, made once.
const QList<IconItem>& allIconItems();
// The icon drawn when none is chosen.
QString defaultRoleIcon();
// The first entry with exactly that key, or null.
const IconItem* findIconItem(const QString& key);
// The entries whose key contains `query` in any letter case, in catalogue order.
QList<IconItem> filterIconItems(const QString& query);

}  // namespace kavsar::org_structure
