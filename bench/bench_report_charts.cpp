// The report charts: a production report of a year of daily runs read from the server's JSON
// text into records, the run charts of that product laid out (the three charts with their
// legends, sized as the details dialog sizes them), and one paint of the visible part of a
// chart of 300 runs (18,000 pixels wide at 60 a run) onto an image only as large as the view,
// as a scroll area's viewport asks for it.

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/reports/production/models/production_summary.h"
#include "features/reports/production/models/production_figures.h"
#include "features/reports/production/widgets/production_details_list.h"
#include "toolkit/charts/line_chart.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kavsar;
using namespace kavsar::reports;

namespace {

constexpr int kYearOfRuns = 365;

// The report's money and axis texts in the default number format, as the page writes them.
const AppNumberFormatter kFormat;
const MoneyFormatter kMoney = [](double value) { return formatCurrency(kFormat, value); };
const MoneyFormatter kAxisMoney = [](double value) { return compactMoney(value, kFormat.config()); };

// One product's summary of a year of daily runs, the first on 1 January, as the server sends
// it (times as epoch milliseconds).
QByteArray yearOfRunsJson() {
    boost::json::array details;
    boost::json::array ids;
    const QDateTime first(QDate(2026, 1, 1), QTime(8, 0));
    for (int day = 0; day < kYearOfRuns; ++day) {
        const double made = 40 + day % 17;
        const double invalid = day % 5;
        boost::json::object run;
        run["id"] = "run-" + std::to_string(day);
        run["contentPrice"] = 180000.0 + day * 310.5;
        run["cost"] = 45000.0 + (day % 9) * 1200.0;
        run["totalPrice"] = 225000.0 + day * 310.5 + (day % 9) * 1200.0;
        run["totalQuantity"] = made;
        run["quantity"] = made - invalid;
        run["invalid"] = invalid;
        run["createdAt"] = first.addDays(day).toMSecsSinceEpoch();
        details.push_back(std::move(run));
        ids.push_back(boost::json::string("run-" + std::to_string(day)));
    }
    boost::json::object summary;
    summary["productionIds"] = std::move(ids);
    summary["productName"] = "Non";
    summary["contentPrice"] = 7.1e7;
    summary["cost"] = 1.8e7;
    summary["totalPrice"] = 8.9e7;
    summary["totalQuantity"] = 17500.0;
    summary["quantity"] = 16770.0;
    summary["invalid"] = 730.0;
    summary["productionDetails"] = std::move(details);
    summary["materialUsages"] = boost::json::array{
        boost::json::object{{"name", "Un"}, {"quantity", 3650.0}, {"totalPrice", 5.4e7}, {"percentage", 76.0}},
        boost::json::object{{"name", "Shakar"}, {"quantity", 365.0}, {"totalPrice", 1.7e7}, {"percentage", 24.0}}};
    summary["costUsages"] = boost::json::array{
        boost::json::object{{"name", "Gaz"}, {"total", 1.1e7}, {"percent", 61.0}},
        boost::json::object{{"name", "Ish haqi"}, {"total", 7e6}, {"percent", 39.0}}};
    boost::json::object page;
    page["content"] = boost::json::array{std::move(summary)};
    page["pageable"] = boost::json::object{{"pageNumber", 0}, {"pageSize", 10}, {"paged", true}, {"unpaged", false}};
    page["totalPages"] = 1;
    page["totalElements"] = 1;
    page["last"] = true;
    page["size"] = 10;
    page["number"] = 0;
    page["first"] = true;
    page["empty"] = false;
    return toolkit::json::toBytes(page);
}

ProductionSummaryDto yearOfRuns() {
    const boost::json::value parsed = toolkit::json::parse(yearOfRunsJson());
    return ProductionSummaryResponseDto::fromJson(parsed).content.first();
}

struct BenchTexts {
    QTemporaryDir folder;
    QSettings preferences{folder.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat};
    Tr tr{preferences, QStringLiteral("uz_UZ")};
};

void BM_ReadYearReport(benchmark::State& state) {
    const QByteArray text = yearOfRunsJson();
    for (auto _ : state) {
        const boost::json::value parsed = toolkit::json::parse(text);
        ProductionSummaryResponseDto page = ProductionSummaryResponseDto::fromJson(parsed);
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.counters["runs"] = kYearOfRuns;
}
BENCHMARK(BM_ReadYearReport)->Unit(benchmark::kMillisecond);

void BM_LayOutYearReport(benchmark::State& state) {
    BenchTexts texts;
    const ProductionSummaryDto summary = yearOfRuns();
    for (auto _ : state) {
        ProductionDetailsList list(summary.productionDetails, kMoney, kAxisMoney, texts.tr);
        list.resize(1280, list.sizeHint().height());
        list.layout()->activate();
        benchmark::DoNotOptimize(list.chart(2)->width());
    }
    state.counters["runs"] = kYearOfRuns;
}
BENCHMARK(BM_LayOutYearReport)->Unit(benchmark::kMillisecond);

void BM_PaintVisiblePart(benchmark::State& state) {
    BenchTexts texts;
    QList<ProductionDetailDto> runs = yearOfRuns().productionDetails.mid(0, 300);
    ProductionDetailsList list(runs, kMoney, kAxisMoney, texts.tr);
    toolkit::charts::LineChart* chart = list.chart(0);
    chart->resize(chart->sizeHint());
    if (chart->width() != 18000) {
        state.SkipWithError("the chart is not 18,000 pixels wide");
        return;
    }
    const QRect view(8400, 0, 1280, chart->height());
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(-view.topLeft());
        chart->paintExposed(painter, view);
    }
    state.counters["width"] = chart->width();
}
BENCHMARK(BM_PaintVisiblePart)->Unit(benchmark::kMillisecond);

}  // namespace
