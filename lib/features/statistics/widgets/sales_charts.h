#pragma once

// The views of the sales and purchase statistics: the bar view of totals, counts and average
// checks against the previous period, and the line charts of both periods' points. They draw
// what they are given and are made again whenever their screen shows new figures.

#include "core/page_fwd.h"
#include "features/statistics/models/statistics_records.h"

#include <QWidget>

namespace toolkit::charts {
class LineChart;
}  // namespace toolkit::charts

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::statistics {

struct SalesFigures {
    double totalSumCurr = 0.0;
    double totalSumPrev = 0.0;
    double percentChangeSum = 0.0;
    qint64 tradeCountCurr = 0;
    qint64 tradeCountPrev = 0;
    double percentChangeTradeCount = 0.0;
    double averageCheckCurr = 0.0;
    double averageCheckPrev = 0.0;
    double percentChangeAverageCheck = 0.0;

    static SalesFigures of(const SalesComparisonDto& report);
};

// The three rings of the counts: current, previous and the change, each out of 200.
class TradeCountSummaryDonutRow : public QWidget {
    Q_OBJECT

public:
    TradeCountSummaryDonutRow(const Tr& tr, qint64 current, qint64 previous, double change, QWidget* parent = nullptr);
};

// Totals and average checks on one money scale, their changes on a scale of 200, under the
// rings of the counts. Bars are "statisticsBar_<group>_<row>" (sum/avg, current/previous/change).
class StatisticsHorizontalBarChart : public QWidget {
    Q_OBJECT

public:
    StatisticsHorizontalBarChart(const Tr& tr, const AppNumberFormatter& format, const SalesFigures& figures,
                                 QWidget* parent = nullptr);
};

// Both periods' points by position, with their values shown at every position. The sales
// chart is blue and orange with money texts; the purchase chart green and grey with plain
// whole numbers. The chart itself is "<objectName>Plot".
class DatewiseStatisticsLineChart : public QWidget {
    Q_OBJECT

public:
    enum class Kind { sales, purchases };
    DatewiseStatisticsLineChart(const Tr& tr, const AppNumberFormatter& format, const QList<SalesReportDto>& current,
                                const QList<SalesReportDto>& previous, Kind kind = Kind::sales,
                                QWidget* parent = nullptr);

    toolkit::charts::LineChart& chart() const { return *m_chart; }

private:
    toolkit::charts::LineChart* m_chart;
};

class DatewisePurchaseLineChart : public DatewiseStatisticsLineChart {
    Q_OBJECT

public:
    DatewisePurchaseLineChart(const Tr& tr, const AppNumberFormatter& format, const QList<SalesReportDto>& current,
                              const QList<SalesReportDto>& previous, QWidget* parent = nullptr)
        : DatewiseStatisticsLineChart(tr, format, current, previous, Kind::purchases, parent) {}
};

}  // namespace kavsar::statistics
