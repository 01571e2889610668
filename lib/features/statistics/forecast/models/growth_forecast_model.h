#pragma once

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>
#include <QtGlobal>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::statistics {

// Ten figures of the business over a period next to the period before it, with the growth
// from the one to the other in percent, as the server computes them.
struct GrowthForecastModel {
    std::optional<QString> businessId;
    std::optional<QString> branchId;
    std::optional<QString> period;

    qint64 tradeCountCurrent = 0;
    qint64 tradeCountPrevious = 0;
    double tradeCountGrowth = 0.0;
    double tradeTotalSumCurrent = 0.0;
    double tradeTotalSumPrevious = 0.0;
    double tradeTotalSumGrowth = 0.0;
    double tradeAverageCheckCurrent = 0.0;
    double tradeAverageCheckPrevious = 0.0;
    double tradeAverageCheckGrowth = 0.0;
    double tradeProfitCurrent = 0.0;
    double tradeProfitPrevious = 0.0;
    double tradeProfitGrowth = 0.0;
    qint64 customerCountCurrent = 0;
    qint64 customerCountPrevious = 0;
    double customerCountGrowth = 0.0;
    double outlaySumCurrent = 0.0;
    double outlaySumPrevious = 0.0;
    double outlaySumGrowth = 0.0;
    double purchaseSumCurrent = 0.0;
    double purchaseSumPrevious = 0.0;
    double purchaseSumGrowth = 0.0;
    qint64 waitingCountCurrent = 0;
    qint64 waitingCountPrevious = 0;
    double waitingCountGrowth = 0.0;
    double waitingSumCurrent = 0.0;
    double waitingSumPrevious = 0.0;
    double waitingSumGrowth = 0.0;
    double productStockSumCurrent = 0.0;
    double productStockSumPrevious = 0.0;
    double productStockSumGrowth = 0.0;

    // Missing or null numbers read 0 and an integer keeps the whole part of any number; a
    // value of the wrong kind fails the whole reading.
    static GrowthForecastModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const GrowthForecastModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(GrowthForecastModel, (),
                      (businessId, branchId, period, tradeCountCurrent, tradeCountPrevious, tradeCountGrowth,
                       tradeTotalSumCurrent, tradeTotalSumPrevious, tradeTotalSumGrowth, tradeAverageCheckCurrent,
                       tradeAverageCheckPrevious, tradeAverageCheckGrowth, tradeProfitCurrent, tradeProfitPrevious,
                       tradeProfitGrowth, customerCountCurrent, customerCountPrevious, customerCountGrowth,
                       outlaySumCurrent, outlaySumPrevious, outlaySumGrowth, purchaseSumCurrent, purchaseSumPrevious,
                       purchaseSumGrowth, waitingCountCurrent, waitingCountPrevious, waitingCountGrowth,
                       waitingSumCurrent, waitingSumPrevious, waitingSumGrowth, productStockSumCurrent,
                       productStockSumPrevious, productStockSumGrowth))

// One of the ten figures, as the screen lists them.
struct GrowthMetric {
    const char* titleKey;
    double current;
    double previous;
    double growth;
};

// The ten figures in the order they are shown (sales count first, stock value last).
QList<GrowthMetric> growthMetrics(const GrowthForecastModel& forecast);

// Whether the figure's growth means anything: with nothing in the period before there is no base,
// and the server's "100%" for a rise from nothing is no percentage.
bool hasGrowthBase(const GrowthMetric& metric);
// Whether any figure can be compared with the period before (or nothing moved at all).
bool hasOverallGrowthBase(const GrowthForecastModel& forecast);

// The mean of the ten growths that are not 0, leaving out those without a base; 0 when none is left.
double overallGrowth(const GrowthForecastModel& forecast);

}  // namespace kavsar::statistics
