#include "features/statistics/forecast/models/growth_forecast_model.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <algorithm>

namespace kavsar::statistics {

namespace {

std::optional<QString> forecastText(const toolkit::json::Reader& reader, std::string_view key) {
    return reader.optional<QString>(key);
}

void putForecastText(boost::json::object& object, std::string_view key, const std::optional<QString>& text) {
    object.insert_or_assign(
        key, text ? boost::json::value(toolkit::json::toJsonString(*text)) : boost::json::value(nullptr));
}

}  // namespace

GrowthForecastModel GrowthForecastModel::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "GrowthForecastModel");
    GrowthForecastModel model;
    model.businessId = forecastText(reader, "businessId");
    model.branchId = forecastText(reader, "branchId");
    model.period = forecastText(reader, "period");
    model.tradeCountCurrent = reader.integer("tradeCountCurrent");
    model.tradeCountPrevious = reader.integer("tradeCountPrevious");
    model.tradeCountGrowth = reader.decimal("tradeCountGrowth");
    model.tradeTotalSumCurrent = reader.decimal("tradeTotalSumCurrent");
    model.tradeTotalSumPrevious = reader.decimal("tradeTotalSumPrevious");
    model.tradeTotalSumGrowth = reader.decimal("tradeTotalSumGrowth");
    model.tradeAverageCheckCurrent = reader.decimal("tradeAverageCheckCurrent");
    model.tradeAverageCheckPrevious = reader.decimal("tradeAverageCheckPrevious");
    model.tradeAverageCheckGrowth = reader.decimal("tradeAverageCheckGrowth");
    model.tradeProfitCurrent = reader.decimal("tradeProfitCurrent");
    model.tradeProfitPrevious = reader.decimal("tradeProfitPrevious");
    model.tradeProfitGrowth = reader.decimal("tradeProfitGrowth");
    model.customerCountCurrent = reader.integer("customerCountCurrent");
    model.customerCountPrevious = reader.integer("customerCountPrevious");
    model.customerCountGrowth = reader.decimal("customerCountGrowth");
    model.outlaySumCurrent = reader.decimal("outlaySumCurrent");
    model.outlaySumPrevious = reader.decimal("outlaySumPrevious");
    model.outlaySumGrowth = reader.decimal("outlaySumGrowth");
    model.purchaseSumCurrent = reader.decimal("purchaseSumCurrent");
    model.purchaseSumPrevious = reader.decimal("purchaseSumPrevious");
    model.purchaseSumGrowth = reader.decimal("purchaseSumGrowth");
    model.waitingCountCurrent = reader.integer("waitingCountCurrent");
    model.waitingCountPrevious = reader.integer("waitingCountPrevious");
    model.waitingCountGrowth = reader.decimal("waitingCountGrowth");
    model.waitingSumCurrent = reader.decimal("waitingSumCurrent");
    model.waitingSumPrevious = reader.decimal("waitingSumPrevious");
    model.waitingSumGrowth = reader.decimal("waitingSumGrowth");
    model.productStockSumCurrent = reader.decimal("productStockSumCurrent");
    model.productStockSumPrevious = reader.decimal("productStockSumPrevious");
    model.productStockSumGrowth = reader.decimal("productStockSumGrowth");
    return model;
}

boost::json::object GrowthForecastModel::toJson() const {
    using toolkit::json::put;
    boost::json::object object;
    putForecastText(object, "businessId", businessId);
    putForecastText(object, "branchId", branchId);
    putForecastText(object, "period", period);
    put(object, "tradeCountCurrent", tradeCountCurrent);
    put(object, "tradeCountPrevious", tradeCountPrevious);
    put(object, "tradeCountGrowth", tradeCountGrowth);
    put(object, "tradeTotalSumCurrent", tradeTotalSumCurrent);
    put(object, "tradeTotalSumPrevious", tradeTotalSumPrevious);
    put(object, "tradeTotalSumGrowth", tradeTotalSumGrowth);
    put(object, "tradeAverageCheckCurrent", tradeAverageCheckCurrent);
    put(object, "tradeAverageCheckPrevious", tradeAverageCheckPrevious);
    put(object, "tradeAverageCheckGrowth", tradeAverageCheckGrowth);
    put(object, "tradeProfitCurrent", tradeProfitCurrent);
    put(object, "tradeProfitPrevious", tradeProfitPrevious);
    put(object, "tradeProfitGrowth", tradeProfitGrowth);
    put(object, "customerCountCurrent", customerCountCurrent);
    put(object, "customerCountPrevious", customerCountPrevious);
    put(object, "customerCountGrowth", customerCountGrowth);
    put(object, "outlaySumCurrent", outlaySumCurrent);
    put(object, "outlaySumPrevious", outlaySumPrevious);
    put(object, "outlaySumGrowth", outlaySumGrowth);
    put(object, "purchaseSumCurrent", purchaseSumCurrent);
    put(object, "purchaseSumPrevious", purchaseSumPrevious);
    put(object, "purchaseSumGrowth", purchaseSumGrowth);
    put(object, "waitingCountCurrent", waitingCountCurrent);
    put(object, "waitingCountPrevious", waitingCountPrevious);
    put(object, "waitingCountGrowth", waitingCountGrowth);
    put(object, "waitingSumCurrent", waitingSumCurrent);
    put(object, "waitingSumPrevious", waitingSumPrevious);
    put(object, "waitingSumGrowth", waitingSumGrowth);
    put(object, "productStockSumCurrent", productStockSumCurrent);
    put(object, "productStockSumPrevious", productStockSumPrevious);
    put(object, "productStockSumGrowth", productStockSumGrowth);
    return object;
}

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
