#pragma once

// The run charts of one product: prices, quantities and unit price of each run, one line
// chart each with its legend of series totals.

#include "core/page_fwd.h"
#include "features/reports/production/models/production_figures.h"

#include <QList>
#include <QWidget>

namespace toolkit::charts {
class ChartLegend;
class LineChart;
}  // namespace toolkit::charts

namespace kavsar::reports {

class ProductionDetailsList : public QWidget {
    Q_OBJECT

public:
    static constexpr int kChartHeight = 300;
    static constexpr int kRunWidth = 60;

    // `tr` must outlive the list. The value axes of the money charts are written by
    // `axisMoney`; the quantities' axis keeps its plain short form.
    ProductionDetailsList(QList<ProductionDetailDto> runs, MoneyFormatter money, MoneyFormatter axisMoney,
                          const Tr& tr, QWidget* parent = nullptr);

    // The charts in order (prices, quantities, unit price) and their legends.
    toolkit::charts::LineChart* chart(int index) const { return m_charts.value(index); }
    toolkit::charts::ChartLegend* legend(int index) const { return m_legends.value(index); }

private:
    void addChart(const RunChartSpec& spec, int index);
    void fillLegends();

    QList<ProductionDetailDto> m_runs;
    QList<double> m_changes;
    MoneyFormatter m_money;
    MoneyFormatter m_axisMoney;
    const Tr& m_tr;
    QList<toolkit::charts::LineChart*> m_charts;
    QList<toolkit::charts::ChartLegend*> m_legends;
};

}  // namespace kavsar::reports
