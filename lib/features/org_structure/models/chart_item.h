#pragma once

// One node of the live organisation chart, as the chart, the role editor sheet and the chart
// settings panel pass it around; pages work on copies with one field changed.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar::org_structure {

struct ChartItem {
    QString id;
    std::optional<QString> parent;
    QString name;
    std::optional<QString> description;
    bool isOffice = false;
    int usersCount = 0;
    QColor color;
    std::optional<QString> colorHex;
    std::optional<QString> icon;
    // Each element already in its text form.
    std::optional<QStringList> rolePurpose;
    std::optional<QStringList> keyResponsibilities;

    bool operator==(const ChartItem&) const = default;
};

using ChartItems = QList<ChartItem>;

// The item with that id, or null.
const ChartItem* findItem(const ChartItems& items, const QString& id);

}  // namespace kavsar::org_structure
