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
    std::vector<char> state(static_cast<std::size_t>(count), unseen);
    std::vector<int> path;
    for (int start = 0; start < count; ++start) {
        path.clear();
        int at = start;
        while (at >= 0 && state[at] == unseen) {
            state[at] = onPath;
            path.push_back(at);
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

    std::vector<std::vector<int>> children(static_cast<std::size_t>(count));
    std::vector<int> order;  // parents before their children
    order.reserve(static_cast<std::size_t>(count));
    const QList<int>& parents = layout.parents;
    for (int i = 0; i < count; ++i) {
        if (parents[i] < 0)
            order.push_back(i);
        else if (folded.isEmpty() || !folded.contains(items[parents[i]].id))
            children[parents[i]].push_back(i);
    }
    const std::size_t rootCount = order.size();
    for (std::size_t at = 0; at < order.size(); ++at) {
        const std::vector<int>& kids = children[order[at]];
        order.insert(order.end(), kids.begin(), kids.end());
    }

    const bool across = options.orientation == ChartOrientation::topToBottom;
    const qreal breadth = across ? options.nodeSize.width() : options.nodeSize.height();
    const qreal depth = across ? options.nodeSize.height() : options.nodeSize.width();
    const qreal spacing = options.nodeSpacing;
    const qreal levelStep = depth + options.levelSpacing;
    const int columns = std::max(1, options.leafColumnCount);

    // A node whose children are all leaves shows them in rows of `columns`. A card stands
    // `anchor` into its extent: over the middle of its children, or of its columns.
    const auto size = static_cast<std::size_t>(count);
    std::vector<char> inColumns(size, 0);
    std::vector<qreal> extent(size, breadth);
    std::vector<qreal> anchor(size, 0);
    for (std::size_t at = order.size(); at-- > 0;) {
        const int node = order[at];
        const std::vector<int>& kids = children[node];
        if (kids.empty())
            continue;
        const bool leaves = std::all_of(kids.begin(), kids.end(), [&](int kid) { return children[kid].empty(); });
        if (leaves) {
            inColumns[node] = 1;
            const qsizetype perRow = std::min<qsizetype>(qsizetype(kids.size()), columns);
            extent[node] = std::max(breadth, perRow * breadth + (perRow - 1) * spacing);
            anchor[node] = (extent[node] - breadth) / 2;
            continue;
        }
        qreal width = qreal(kids.size() - 1) * spacing;
        for (int kid : kids)
            width += extent[kid];
        extent[node] = std::max(breadth, width);
        const qreal lead = (extent[node] - width) / 2;
        const qreal first = lead + anchor[kids.front()];
        const qreal last = lead + width - extent[kids.back()] + anchor[kids.back()];
        anchor[node] = (first + last) / 2;
    }

    std::vector<qreal> start(size, 0);  // where a node's extent begins across the tree
    std::vector<qreal> level(size, 0);  // how deep its card stands
    qreal cursor = 0;
    for (std::size_t at = 0; at < rootCount; ++at) {
        start[order[at]] = cursor;
        cursor += extent[order[at]] + spacing * 2;
    }
    QRectF* boxes = layout.boxes.data();
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;
    const auto place = [&](int node, qreal along, qreal down) {
        const QRectF box = across ? QRectF(along, down, breadth, depth) : QRectF(down, along, depth, breadth);
        boxes[node] = box;
        left = std::min(left, box.left());
        top = std::min(top, box.top());
        right = std::max(right, box.right());
        bottom = std::max(bottom, box.bottom());
    };
    layout.edges.reserve(count);
    for (const int node : order) {
        const qreal along = start[node] + anchor[node];
        place(node, along, level[node]);
        const std::vector<int>& kids = children[node];
        if (kids.empty())
            continue;
        if (inColumns[node]) {
            const qsizetype perRow = std::min<qsizetype>(qsizetype(kids.size()), columns);
            const qreal rowWidth = perRow * breadth + (perRow - 1) * spacing;
            const qreal left = start[node] + (extent[node] - rowWidth) / 2;
            for (qsizetype k = 0; k < qsizetype(kids.size()); ++k) {
                start[kids[k]] = left + (k % perRow) * (breadth + spacing);
                level[kids[k]] = level[node] + (k / perRow + 1) * levelStep;
            }
        } else {
            qreal width = qreal(kids.size() - 1) * spacing;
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
    if (count > 0)
        layout.bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
    return layout;
}

}  // namespace kavsar::org_structure
