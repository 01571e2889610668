#pragma once

// Where each card of the organisation chart stands: the roles laid out as a forest by their
// parent links, children in list order under their parent, the leaves of a node in columns.

#include "features/org_structure/models/chart_item.h"
#include "features/org_structure/settings/chart_config.h"

#include <QList>
#include <QRectF>
#include <QSet>
#include <QSizeF>

namespace kavsar::org_structure {

struct ChartLayoutOptions {
    qreal nodeSpacing = 20;
    qreal levelSpacing = 40;
    int leafColumnCount = 4;
    ChartOrientation orientation = ChartOrientation::topToBottom;
    QSizeF nodeSize{180, 90};
};

struct ChartEdge {
    int parent = -1;
    int child = -1;
};

struct ChartLayout {
    // By the items' positions; an empty box for a card hidden under a folded parent.
    QList<QRectF> boxes;
    // The parent each item hangs under (-1 for a root), after loops were broken.
    QList<int> parents;
    QList<ChartEdge> edges;
    // Items whose parent link closed a loop and was ignored, so they stand as roots.
    QList<int> loopBreaks;
    QRectF bounds;

    // The shown card at `point`, or -1.
    int itemAt(const QPointF& point) const;
    // Whether `item` stands in the subtree of `ancestor` (itself included).
    bool inSubtree(int item, int ancestor) const;
};

// A parent link that names no loaded item makes a root; a link that would close a loop is
// broken at the item of the loop that comes first in the list, so the chart never hangs and
// loses no role. The children of an id in `folded` are hidden.
ChartLayout layoutChart(const ChartItems& items, const ChartLayoutOptions& options, const QSet<QString>& folded = {});

}  // namespace kavsar::org_structure
