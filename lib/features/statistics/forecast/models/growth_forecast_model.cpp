#include "features/statistics/forecast/models/growth_forecast_model.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <algorithm>

namespace kavsar::statistics {

TOOLKIT_JSON_DESCRIBED_RECORD(GrowthForecastModel, "GrowthForecastModel")

QList<GrowthMetric> growthMetrics(const GrowthForecastModel& f) {
    const auto count = [](qint64 value) { return static_cast<double>(value); };
    return {
        {"forecast.trade_count", count(f.tradeCountCurrent), count(f.tradeCountPrevious), f.tradeCountGrowth},
        {"trade_sum", f.tradeTotalSumCurrent, f.tradeTotalSumPrevious, f.tradeTotalSumGrowth},
        {"average_check", f.tradeAverageCheckCurrent, f.tradeAverageCheckPrevious, f.tradeAverageCheckGrowth},
        {"profit", f.tradeProfitCurrent, f.tradeProfitPrevious, f.tradeProfitGrowth},
        {"customers", count(f.customerCountCurrent), count(f.customerCountPrevious), f.customerCountGrowth},
        {"expense", f.outlaySumCurrent, f.outlaySumPrevious, f.outlaySumGrowth},
        {"purchases.title", f.purchaseSumCurrent, f.purchaseSumPrevious, f.purchaseSumGrowth},
        {"orders", count(f.waitingCountCurrent), count(f.waitingCountPrevious), f.waitingCountGrowth},
        {"Buyurtmalar summasi", f.waitingSumCurrent, f.waitingSumPrevious, f.waitingSumGrowth},
        {"Ishlab chiqarish", f.productStockSumCurrent, f.productStockSumPrevious, f.productStockSumGrowth},
    };
}

bool hasGrowthBase(const GrowthMetric& metric) {
    return metric.previous != 0 || metric.current == 0;
}

bool hasOverallGrowthBase(const GrowthForecastModel& forecast) {
    const QList<GrowthMetric> metrics = growthMetrics(forecast);
    return std::any_of(metrics.begin(), metrics.end(),
                       [](const GrowthMetric& metric) { return metric.previous != 0; }) ||
           std::all_of(metrics.begin(), metrics.end(), [](const GrowthMetric& metric) { return metric.current == 0; });
}

double overallGrowth(const GrowthForecastModel& forecast) {
    double sum = 0.0;
    int counted = 0;
    for (const GrowthMetric& metric : growthMetrics(forecast)) {
        if (metric.growth == 0.0 || !hasGrowthBase(metric))
            continue;
        sum += metric.growth;
        ++counted;
    }
    return counted == 0 ? 0.0 : sum / counted;
}

}  // namespace kavsar::statistics
