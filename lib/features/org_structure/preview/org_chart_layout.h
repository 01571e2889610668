#pragma once

// Where the cards and connectors of a variant's chart go: one card per holder of a role, the
// subordinates of a role in a row under it, their card size taken from how many they are.

#include "features/org_structure/generator/structure_models.h"

#include <QHash>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kavsar::org_structure {

// A role of a very large variant shows at most this many cards; the last one stands for the
// rest and says which holders it covers ("(20–500)").
inline constexpr qint64 kMaxCardsPerRole = 20;

struct ChartStructure {
    std::optional<QString> rootId;
    // The roleIds reporting to a roleId, in the variant's order.
    QHash<QString, QStringList> parentToChildren;
    QHash<QString, bool> isCollapsed;
};

// Every branch unfolded; the root is the first role without a superior.
ChartStructure computeStructure(const StructureVariant& variant);

// The card size of the subordinates of a role with `subordinates` of them.
QSizeF nodeSize(qsizetype subordinates);

struct PlacedCard {
    // The role as the variant holds it (the title without a number), and the title shown.
    RoleModel role;
    QString shownTitle;
    QRectF rect;
    bool hasSubordinates = false;
    bool folded = false;
};

struct VariantChartLayout {
    QSizeF size;
    std::vector<PlacedCard> cards;
    // The grey connectors, 2 px wide, as filled rectangles.
    QPainterPath lines;
    // The width of the node of a roleId as laid out: its cards, or the box of its subordinates.
    QHash<QString, double> treeWidths;
};

// Empty when the structure has no root. Roles that report to none of the drawn roles are not
// drawn; a role met again below itself (a loop of superiors) is drawn once.
VariantChartLayout layOutChart(const StructureVariant& variant, const ChartStructure& structure);

}  // namespace kavsar::org_structure
