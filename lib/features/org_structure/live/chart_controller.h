#pragma once

// The chart's items with their layout: what the page hands to the chart view and the
// settings panel change. A new one is made by every successful load of the roles.

#include "features/org_structure/live/chart_layout.h"

#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <utility>

namespace kavsar::org_structure {

class ChartController : public QObject {
    Q_OBJECT

public:
    ChartController(ChartItems items, const ChartConfig& config, QObject* parent = nullptr);

    const ChartItems& items() const { return m_items; }
    const ChartLayout& layout() const { return m_layout; }
    const ChartLayoutOptions& options() const { return m_options; }
    // The name a card shows for a role's name, in the view and the exports; the name itself
    // when none is set.
    void setShownName(std::function<QString(const QString&)> shownName) { m_shownName = std::move(shownName); }
    const std::function<QString(const QString&)>& shownName() const { return m_shownName; }

    // Replaces the item with the same id, or appends it, and lays the chart out again
    // without centring it.
    void updateItem(const ChartItem& item);
    // Lays the chart out again and centres it.
    void relayout();
    // Hides the children of `id`, or shows them again, without centring.
    void toggleChildren(const QString& id);
    bool childrenHidden(const QString& id) const { return m_folded.contains(id); }

    void setOrientation(ChartOrientation orientation);
    void setNodeSpacing(qreal spacing);
    void setLevelSpacing(qreal spacing);
    void setLeafColumnCount(int count);
    // Asks the view to bring the node with `id` to its middle at `zoom`.
    void centreNode(const QString& id, qreal zoom);

    // The whole chart drawn at its natural size on white; a null image for an empty chart.
    QImage exportImage(const ChartConfig& config, const QColor& lineColour) const;

Q_SIGNALS:
    void layoutChanged(bool centre);
    void centreNodeRequested(const QRectF& box, qreal zoom);

private:
    void layOut(bool centre);
    // One option of the layout set, and the chart laid out and centred anew.
    template <typename Value>
    void setOption(Value ChartLayoutOptions::*option, Value value);

    ChartItems m_items;
    std::function<QString(const QString&)> m_shownName;
    ChartLayoutOptions m_options;
    QSet<QString> m_folded;
    ChartLayout m_layout;
};

}  // namespace kavsar::org_structure
