#include "features/org_structure/live/chart_layout.h"

#include <QHash>

#include <algorithm>

namespace kavsar::org_structure {

namespace {

// Parent positions with every loop broken at its member that comes first in the list.
QList<int> parentsWithoutLoops(const ChartItems& items, QList<int>& loopBreaks) {
    const qsizetype count = items.size();
    QHash<QString, int> indexOf;
    indexOf.reserve(count);
    for (int i = 0; i < count; ++i)
        if (!indexOf.contains(items[i].id))
            indexOf.insert(items[i].id, i);
    QList<int> parents(count, -1);
    for (int i = 0; i < count; ++i) {
        if (!items[i].parent)
            continue;
        const auto found = indexOf.constFind(*items[i].parent);
        if (found != indexOf.cend() && *found != i)
            parents[i] = *found;
        else if (found != indexOf.cend())
            loopBreaks << i;
    }
    enum State : char { unseen, onPath, done };
    QList<char> state(count, unseen);
    QList<int> path;
    for (int start = 0; start < count; ++start) {
        path.clear();
        int at = start;
        while (at >= 0 && state[at] == unseen) {
            state[at] = onPath;
            path << at;
            at = parents[at];
        }
        if (at >= 0 && state[at] == onPath) {
            const auto loopStart = std::find(path.begin(), path.end(), at);
            const int first = *std::min_element(loopStart, path.end());
            parents[first] = -1;
            loopBreaks << first;
        }
        for (int member : std::as_const(path))
            state[member] = done;
    }
    std::sort(loopBreaks.begin(), loopBreaks.end());
    return parents;
}

}  // namespace

int ChartLayout::itemAt(const QPointF& point) const {
    // The last drawn lies on top.
    for (qsizetype i = boxes.size() - 1; i >= 0; --i) {
        if (!boxes[i].isEmpty() && boxes[i].contains(point))
            return static_cast<int>(i);
    }
    return -1;
}

bool ChartLayout::inSubtree(int item, int ancestor) const {
    for (qsizetype steps = 0; item >= 0 && steps <= parents.size(); ++steps) {
        if (item == ancestor)
            return true;
        item = parents[item];
    }
    return false;
}

ChartLayout layoutChart(const ChartItems& items, const ChartLayoutOptions& options, const QSet<QString>& folded) {
    ChartLayout layout;
    const int count = static_cast<int>(items.size());
    layout.parents = parentsWithoutLoops(items, layout.loopBreaks);
    layout.boxes = QList<QRectF>(count);

    QList<QList<int>> children(count);
    QList<int> order;  // parents before their children
    order.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (layout.parents[i] < 0)
            order << i;
        else if (!folded.contains(items[layout.parents[i]].id))
            children[layout.parents[i]] << i;
    }
    const qsizetype rootCount = order.size();
    for (qsizetype at = 0; at < order.size(); ++at)
        order << children[order[at]];

    const bool across = options.orientation == ChartOrientation::topToBottom;
    const qreal breadth = across ? options.nodeSize.width() : options.nodeSize.height();
    const qreal depth = across ? options.nodeSize.height() : options.nodeSize.width();
    const qreal spacing = options.nodeSpacing;
    const qreal levelStep = depth + options.levelSpacing;
    const int columns = std::max(1, options.leafColumnCount);

    // A node whose children are all leaves shows them in rows of `columns`. A card stands
    // `anchor` into its extent: over the middle of its children, or of its columns.
    QList<char> inColumns(count, 0);
    QList<qreal> extent(count, breadth);
    QList<qreal> anchor(count, 0);
    for (qsizetype at = order.size() - 1; at >= 0; --at) {
        const int node = order[at];
        const QList<int>& kids = children[node];
        if (kids.isEmpty())
            continue;
        const bool leaves = std::all_of(kids.begin(), kids.end(), [&](int kid) { return children[kid].isEmpty(); });
        if (leaves) {
            inColumns[node] = 1;
            const qsizetype perRow = std::min<qsizetype>(kids.size(), columns);
            extent[node] = std::max(breadth, perRow * breadth + (perRow - 1) * spacing);
            anchor[node] = (extent[node] - breadth) / 2;
            continue;
        }
        qreal width = (kids.size() - 1) * spacing;
        for (int kid : kids)
            width += extent[kid];
        extent[node] = std::max(breadth, width);
        const qreal lead = (extent[node] - width) / 2;
        const qreal first = lead + anchor[kids.front()];
        const qreal last = lead + width - extent[kids.back()] + anchor[kids.back()];
        anchor[node] = (first + last) / 2;
    }

    QList<qreal> start(count, 0);  // where a node's extent begins across the tree
    QList<qreal> level(count, 0);  // how deep its card stands
    qreal cursor = 0;
    for (qsizetype at = 0; at < rootCount; ++at) {
        start[order[at]] = cursor;
        cursor += extent[order[at]] + spacing * 2;
    }
    const auto place = [&](int node, qreal along, qreal down) {
        layout.boxes[node] = across ? QRectF(along, down, breadth, depth) : QRectF(down, along, depth, breadth);
        layout.bounds = layout.bounds.isNull() ? layout.boxes[node] : layout.bounds.united(layout.boxes[node]);
    };
    for (const int node : std::as_const(order)) {
        const qreal along = start[node] + anchor[node];
        place(node, along, level[node]);
        const QList<int>& kids = children[node];
        if (kids.isEmpty())
            continue;
        if (inColumns[node]) {
            const qsizetype perRow = std::min<qsizetype>(kids.size(), columns);
            const qreal rowWidth = perRow * breadth + (perRow - 1) * spacing;
            const qreal left = start[node] + (extent[node] - rowWidth) / 2;
            for (qsizetype k = 0; k < kids.size(); ++k) {
                start[kids[k]] = left + (k % perRow) * (breadth + spacing);
                level[kids[k]] = level[node] + (k / perRow + 1) * levelStep;
            }
        } else {
            qreal width = (kids.size() - 1) * spacing;
            for (int kid : kids)
                width += extent[kid];
            qreal next = start[node] + (extent[node] - width) / 2;
            for (int kid : kids) {
                start[kid] = next;
                level[kid] = level[node] + levelStep;
                next += extent[kid] + spacing;
            }
        }
        for (int kid : kids)
            layout.edges.push_back({node, kid});
    }
    return layout;
}

}  // namespace kavsar::org_structure
