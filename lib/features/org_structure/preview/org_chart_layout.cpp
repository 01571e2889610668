#include "features/org_structure/preview/org_chart_layout.h"

#include <QSet>

#include <algorithm>

namespace kavsar::org_structure {

namespace {

constexpr double kCardGap = 40;
constexpr double kStem = 30;
constexpr double kLine = 2;
constexpr double kChildPadding = 20;

qint64 cardCount(const RoleModel& role) {
    return std::min(std::max<qint64>(role.count, 1), kMaxCardsPerRole);
}

class ChartLayouter {
public:
    ChartLayouter(const StructureVariant& variant, const ChartStructure& structure) : m_structure(structure) {
        for (const RoleModel& role : variant.roles)
            m_roles.insert(role.roleId, &role);
    }

    VariantChartLayout run() {
        VariantChartLayout layout;
        if (!m_structure.rootId || !m_roles.contains(*m_structure.rootId))
            return layout;
        const QString& root = *m_structure.rootId;
        const QSizeF rootCard(220, 100);
        QSet<QString> path;
        const double width = measure(root, rootCard, path);
        m_layout.size = QSizeF(width, 0);
        path.clear();
        place(root, rootCard, QPointF(0, 0), path);
        m_layout.size.setHeight(m_bottom);
        return std::move(m_layout);
    }

private:
    QStringList subordinatesOf(const QString& id, const QSet<QString>& path) const {
        QStringList shown;
        for (const QString& child : m_structure.parentToChildren.value(id)) {
            if (m_roles.contains(child) && !path.contains(child))
                shown.append(child);
        }
        return shown;
    }

    bool folded(const QString& id) const { return m_structure.isCollapsed.value(id, false); }

    double measure(const QString& id, QSizeF card, QSet<QString>& path) {
        const RoleModel& role = *m_roles.value(id);
        const auto cards = static_cast<double>(cardCount(role));
        const double own = cards * card.width() + (cards - 1) * kCardGap;
        path.insert(id);
        const QStringList children = subordinatesOf(id, path);
        double width = own;
        if (!children.isEmpty() && !folded(id)) {
            const QSizeF childCard = nodeSize(children.size());
            double sum = 0;
            for (const QString& child : children)
                sum += measure(child, childCard, path);
            sum += kCardGap * static_cast<double>(children.size() - 1) + (children.size() >= 2 ? 80 : 40);
            width = std::max(own, sum);
        }
        path.remove(id);
        m_layout.treeWidths.insert(id, width);
        return width;
    }

    void addLine(const QRectF& rect) { m_layout.lines.addRect(rect); }

    void place(const QString& id, QSizeF card, QPointF origin, QSet<QString>& path) {
        const RoleModel& role = *m_roles.value(id);
        const double width = m_layout.treeWidths.value(id);
        const qint64 cards = cardCount(role);
        const double own = static_cast<double>(cards) * card.width() + static_cast<double>(cards - 1) * kCardGap;
        path.insert(id);
        const QStringList children = subordinatesOf(id, path);
        const bool isFolded = folded(id);
        double left = origin.x() + (width - own) / 2;
        for (qint64 i = 1; i <= cards; ++i) {
            QString title = role.title;
            if (role.count > kMaxCardsPerRole && i == cards)
                title += QStringLiteral(" (%1–%2)").arg(i).arg(role.count);
            else if (role.count >= 2)
                title += QStringLiteral(" (%1)").arg(i);
            m_layout.cards.push_back({role, title, QRectF(QPointF(left, origin.y()), card), !children.isEmpty(), isFolded});
            left += card.width() + kCardGap;
        }
        m_bottom = std::max(m_bottom, origin.y() + card.height());
        if (!children.isEmpty() && !isFolded) {
            const double middle = origin.x() + width / 2;
            const double stemTop = origin.y() + card.height();
            addLine(QRectF(middle - kLine / 2, stemTop, kLine, kStem));
            const double barTop = stemTop + kStem;
            // The bar is broken at its middle by a dot with a little space on either side.
            addLine(QRectF(origin.x(), barTop, middle - 3 - origin.x(), kLine));
            addLine(QRectF(middle - 1, barTop, 2, 2));
            addLine(QRectF(middle + 3, barTop, origin.x() + width - middle - 3, kLine));
            const QSizeF childCard = nodeSize(children.size());
            double row = 0;
            for (const QString& child : children)
                row += m_layout.treeWidths.value(child) + 2 * kChildPadding;
            double x = origin.x() + (width - row) / 2;
            const double childTop = barTop + kLine + kStem;
            for (const QString& child : children) {
                const double childWidth = m_layout.treeWidths.value(child);
                x += kChildPadding;
                addLine(QRectF(x + childWidth / 2 - kLine / 2, barTop + kLine, kLine, kStem));
                place(child, childCard, QPointF(x, childTop), path);
                x += childWidth + kChildPadding;
            }
        }
        path.remove(id);
    }

    const ChartStructure& m_structure;
    QHash<QString, const RoleModel*> m_roles;
    VariantChartLayout m_layout;
    double m_bottom = 0;
};

}  // namespace

ChartStructure computeStructure(const StructureVariant& variant) {
    ChartStructure structure;
    for (const RoleModel& role : variant.roles) {
        if (role.reportsTo)
            structure.parentToChildren[*role.reportsTo].append(role.roleId);
        else if (!structure.rootId)
            structure.rootId = role.roleId;
        structure.isCollapsed.insert(role.roleId, false);
    }
    return structure;
}

QSizeF nodeSize(qsizetype subordinates) {
    if (subordinates <= 2)
        return {220, 100};
    if (subordinates <= 4)
        return {180, 80};
    if (subordinates <= 10)
        return {140, 70};
    return {100, 60};
}

VariantChartLayout layOutChart(const StructureVariant& variant, const ChartStructure& structure) {
    return ChartLayouter(variant, structure).run();
}

}  // namespace kavsar::org_structure
