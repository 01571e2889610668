#pragma once

// The cost items of a product's runs as a ring chart, the overall total in its middle, with a
// legend of each item's amount and share.

#include "core/page_fwd.h"
#include "features/reports/production/models/production_figures.h"

#include <QFrame>
#include <QList>

namespace toolkit::charts {
class ChartLegend;
class RingChart;
}  // namespace toolkit::charts

namespace kavsar::reports {

class CostUsagePieChart : public QFrame {
    Q_OBJECT

public:
    // `tr` must outlive the card.
    CostUsagePieChart(QList<CostUsageDto> costs, MoneyFormatter money, const Tr& tr, QWidget* parent = nullptr);

    toolkit::charts::RingChart* ring() const { return m_ring; }
    toolkit::charts::ChartLegend* legend() const { return m_legend; }

private:
    QList<CostUsageDto> m_costs;
    MoneyFormatter m_money;
    toolkit::charts::RingChart* m_ring;
    toolkit::charts::ChartLegend* m_legend;
};

}  // namespace kavsar::reports
