#pragma once

// The views of the expense and the profit statistics: each category's share of a period, the
// categories of both periods on a radar, profit, expense and net profit against the previous
// period, and the days of both periods on a line chart.

#include "core/page_fwd.h"
#include "features/statistics/models/statistics_records.h"

#include <QWidget>

namespace toolkit::charts {
class ChartLegend;
class LineChart;
class RadarChart;
class RingChart;
}  // namespace toolkit::charts

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::statistics {

class OutlayPieChart : public QWidget {
    Q_OBJECT

public:
    OutlayPieChart(const QList<OutlayCategoryReportDto>& rows, const QString& title, QWidget* parent = nullptr);
    toolkit::charts::RingChart& pie() const { return *m_pie; }
    toolkit::charts::ChartLegend& legend() const { return *m_legend; }

    // The smallest share of the total whose slice still holds its percentage.
    static constexpr double kPieLabelShare = 0.05;

private:
    toolkit::charts::RingChart* m_pie;
    toolkit::charts::ChartLegend* m_legend;
};

class OutlayRadarChart : public QWidget {
    Q_OBJECT

public:
    OutlayRadarChart(const Tr& tr, const QList<OutlayCategoryReportDto>& current,
                     const QList<OutlayCategoryReportDto>& previous, QWidget* parent = nullptr);
    toolkit::charts::RadarChart& radar() const { return *m_radar; }

private:
    toolkit::charts::RadarChart* m_radar;
};

// The totals as the bars show them.
struct ProfitTotals : ProfitExpenseTotals {
    static ProfitTotals of(const ProfitVsExpenseReportDto& report);
};

// Rows "profitRow_profit", "profitRow_expense", "profitRow_net", each with its badge
// ("...Badge", a good or bad change) and bars ("...Current", "...Previous").
class ProfitExpenseBarChart : public QWidget {
    Q_OBJECT

public:
    ProfitExpenseBarChart(const Tr& tr, const AppNumberFormatter& format, const ProfitTotals& totals,
                          QWidget* parent = nullptr);
};

class ProfitExpenseLineChart : public QWidget {
    Q_OBJECT

public:
    // The points' sums are whole so'm in `format`.
    ProfitExpenseLineChart(const Tr& tr, const AppNumberFormatter& format, const QList<DailyProfitExpenseDto>& current,
                           const QList<DailyProfitExpenseDto>& previous, QWidget* parent = nullptr);
    toolkit::charts::LineChart& chart() const { return *m_chart; }

private:
    toolkit::charts::LineChart* m_chart;
};

}  // namespace kavsar::statistics
