#pragma once

// One product's production over the period, over the whole window: its runs as charts, the
// raw materials they used and their cost items.

#include "core/page_fwd.h"
#include "features/reports/production/models/production_figures.h"
#include "kit/widgets/app_dialog.h"

namespace kavsar::reports {

class ProductionDetailsList;
class MaterialUsageAnalysisCard;
class CostUsagePieChart;

class ProductionDetailsDialog : public AppDialog {
    Q_OBJECT

public:
    static constexpr int kOpeningMs = 300;

    // `tr` must outlive the dialog; `axisMoney` writes the run charts' money axes.
    ProductionDetailsDialog(const ProductionSummaryDto& summary, MoneyFormatter money, MoneyFormatter axisMoney,
                            const Tr& tr, QWidget* parent = nullptr);

    // Opens the dialog over `context`'s window without waiting for it; it deletes itself when
    // closed.
    static ProductionDetailsDialog* show(QWidget* context, const ProductionSummaryDto& summary, MoneyFormatter money,
                                         MoneyFormatter axisMoney, const Tr& tr);

    ProductionDetailsList* runs() const { return m_runs; }
    MaterialUsageAnalysisCard* materials() const { return m_materials; }
    CostUsagePieChart* costs() const { return m_costs; }

private:
    ProductionDetailsList* m_runs;
    MaterialUsageAnalysisCard* m_materials;
    CostUsagePieChart* m_costs;
};

}  // namespace kavsar::reports
