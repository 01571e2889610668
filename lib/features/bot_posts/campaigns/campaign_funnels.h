#pragma once

// Campaign figures as a funnel of stacked, centred trapezoids, one per stage, as wide as the
// stage's share allows. Counts only: the narrowing is the only picture of the ratios.

#include "core/page_fwd.h"

#include <QList>
#include <QWidget>

#include <boost/json/fwd.hpp>

namespace kavsar::bot_posts {

// One layer's top and bottom widths, as shares of the available width.
struct FunnelLayerShape {
    double top = 0;
    double bottom = 0;

    bool operator==(const FunnelLayerShape&) const = default;
};

// The four-stage funnel of one campaign: clicks, starts or joins, customers, trades.
QList<FunnelLayerShape> funnelCone4Shapes(const QList<qint64>& values, double minFraction = 0.22);
// The six-stage funnel of all campaigns: audience, clicks, unique clicks, joined, customers,
// trades.
QList<FunnelLayerShape> funnelCone6Shapes(const QList<qint64>& values, double minFraction = 0.3,
                                          double exponent = 0.5);

class FunnelView : public QWidget {
    Q_OBJECT

public:
    struct Stage {
        QString icon;
        // A translation key; drawn in the interface language.
        QString label;
        qint64 value = 0;
        QColor colour;
    };
    // `badges`: the six-stage look (the label on a dark pill over the icon and the count).
    FunnelView(QList<Stage> stages, QList<FunnelLayerShape> shapes, bool badges, const Tr& tr, QWidget* parent = nullptr);

    static constexpr int kLayerHeight = 72;
    static constexpr int kGap = 12;

    const QList<FunnelLayerShape>& shapes() const { return m_shapes; }
    const QList<Stage>& stages() const { return m_stages; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Stage> m_stages;
    QList<FunnelLayerShape> m_shapes;
    bool m_badges;
    const Tr& m_tr;
};

// The funnel of one campaign; `joinsLabel` is "Starts" for a bot campaign, else "Joins".
FunnelView* makePrimaryStatsFunnelCone(qint64 clicks, qint64 joins, const QString& joinsLabel, qint64 customers,
                                       qint64 trades, const Tr& tr, QWidget* parent = nullptr);
// The funnel of all campaigns, from the totals record.
FunnelView* primaryStatsFunnelCone6FromSummary(const boost::json::object& summary, const Tr& tr,
                                               QWidget* parent = nullptr);

}  // namespace kavsar::bot_posts
