// The period statistics: a sales report of two years' days (366 points in each period) read
// from the server's JSON text into its record, the sales line chart of both periods laid out
// 1280 wide, and one paint of the visible 1280 × 400 part of that chart (18,300 pixels wide at
// 50 a point) onto an image only as large as the view, as a scroll area's viewport asks for it.

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/statistics/models/statistics_records.h"
#include "features/statistics/widgets/sales_charts.h"
#include "toolkit/charts/line_chart.h"
#include "toolkit/json/json.h"

#include <QDate>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kavsar;
using namespace kavsar::statistics;

namespace {

constexpr int kStatisticsDays = 366;

boost::json::array statisticsDays(const QDate& first) {
    boost::json::array points;
    for (int day = 0; day < kStatisticsDays; ++day) {
        const qint64 count = 4 + day % 9;
        const double sum = 420000.0 + (day % 31) * 12500.5;
        points.push_back(
            boost::json::object{{"label", first.addDays(day).toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
                                {"tradeCount", count},
                                {"totalSum", sum},
                                {"averageCheck", sum / double(count)}});
    }
    return points;
}

QByteArray statisticsJson() {
    boost::json::object report{{"currentPeriod", statisticsDays(QDate(2025, 1, 1))},
                               {"previousPeriod", statisticsDays(QDate(2024, 1, 1))},
                               {"percentChangeSum", 12.5},
                               {"percentChangeTradeCount", -3.25},
                               {"percentChangeAverageCheck", 4.0},
                               {"totalSumCurr", 1.9e8},
                               {"totalSumPrev", 1.7e8},
                               {"tradeCountCurr", 2900},
                               {"tradeCountPrev", 2800},
                               {"averageCheckCurr", 65000.0},
                               {"averageCheckPrev", 61000.0}};
    return toolkit::json::toBytes(report);
}

SalesComparisonDto statisticsReport() {
    const boost::json::value parsed = toolkit::json::parse(statisticsJson());
    return SalesComparisonDto::fromJson(parsed);
}

struct StatisticsTexts {
    QTemporaryDir folder;
    QSettings preferences{folder.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat};
    Tr tr{preferences, QStringLiteral("uz_UZ")};
    AppNumberFormatter format;
};

void BM_ReadSalesReport(benchmark::State& state) {
    const QByteArray text = statisticsJson();
    for (auto _ : state) {
        const boost::json::value parsed = toolkit::json::parse(text);
        SalesComparisonDto report = SalesComparisonDto::fromJson(parsed);
        benchmark::DoNotOptimize(report);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.counters["points"] = 2 * kStatisticsDays;
}
BENCHMARK(BM_ReadSalesReport)->Unit(benchmark::kMillisecond);

void BM_LayOutSalesChart(benchmark::State& state) {
    StatisticsTexts texts;
    const SalesComparisonDto report = statisticsReport();
    for (auto _ : state) {
        DatewiseStatisticsLineChart chart(texts.tr, texts.format, report.currentPeriod, report.previousPeriod);
        chart.resize(1280, chart.sizeHint().height());
        chart.layout()->activate();
        benchmark::DoNotOptimize(chart.chart().width());
    }
    state.counters["points"] = 2 * kStatisticsDays;
}
BENCHMARK(BM_LayOutSalesChart)->Unit(benchmark::kMillisecond);

void BM_PaintVisibleSalesChart(benchmark::State& state) {
    StatisticsTexts texts;
    const SalesComparisonDto report = statisticsReport();
    DatewiseStatisticsLineChart chart(texts.tr, texts.format, report.currentPeriod, report.previousPeriod);
    toolkit::charts::LineChart& plot = chart.chart();
    plot.resize(plot.sizeHint());
    if (plot.width() != kStatisticsDays * 50) {
        state.SkipWithError("the chart is not 50 pixels a point wide");
        return;
    }
    const QRect view(8400, 0, 1280, plot.height());
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(-view.topLeft());
        plot.paintExposed(painter, view);
    }
    state.counters["width"] = plot.width();
}
BENCHMARK(BM_PaintVisibleSalesChart)->Unit(benchmark::kMillisecond);

}  // namespace
