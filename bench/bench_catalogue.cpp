// The point of sale loads a branch's whole product list (about 20,000 lines, 10 MB) into
// records. Goal: reading it into records, and freeing them, runs at no less than 0.8 of the
// speed at which simdjson merely parses the same bytes into its document.
//
// BM_RecordsAgainstSimdjson times both on the same bytes in the same iterations and reports
// their MB/s and the ratio, and beside them the strict reader (Boost.JSON's parser with a
// handler, which reads whatever the one-pass reader leaves to it) on the same bytes too; the
// other benchmarks show each path alone, and BM_HeldProducts the memory that 100,000 lines
// take as records.

#include "product_fixture.h"

#include "core/records/products/product_for_trade_list.h"
#include "resident_memory.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using kavsar::ProductForTradeModel;

const std::string& answer() {
    static const std::string text = bench::productArrayJson(10 * 1024 * 1024);
    return text;
}

double megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / 1e6;
}

// The kernels simdjson chose for this processor at run time ("icelake", "haswell", ...; "fallback"
// would be a build without SIMD, against which the ratio would flatter the records).
std::string simdjsonKernels() {
    return "simdjson " + simdjson::get_active_implementation()->name();
}

// Decimal megabytes per second of wall time ("MB=.../s"), beside Google Benchmark's binary
// bytes_per_second.
void countSpeed(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["MB"] =
        benchmark::Counter(megabytes(bytes) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SimdjsonDomParse(benchmark::State& state) {
    const simdjson::padded_string text(answer());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element document;
        if (parser.parse(text).get(document) != simdjson::SUCCESS)
            state.SkipWithError("simdjson refused the text");
        benchmark::DoNotOptimize(document);
    }
    countSpeed(state, answer().size());
    state.SetLabel(simdjsonKernels());
}

// The document path: Boost.JSON's document, then each record through fromJson.
void BM_RecordsThroughDocument(benchmark::State& state) {
    const std::string& text = answer();
    for (auto _ : state) {
        const QList<ProductForTradeModel> products =
            toolkit::json::readList<ProductForTradeModel>(toolkit::json::parse(text), "");
        benchmark::DoNotOptimize(products.size());
    }
    countSpeed(state, text.size());
}

// The list reader the point of sale uses: records straight from the text.
void BM_RecordsFromText(benchmark::State& state) {
    const std::string& text = answer();
    qsizetype count = 0;
    for (auto _ : state) {
        const QList<ProductForTradeModel> products = ProductForTradeModel::listFromJsonText(text);
        count = products.size();
        benchmark::DoNotOptimize(count);
    }
    countSpeed(state, text.size());
    state.counters["products"] = static_cast<double>(count);
}

void BM_RecordsAgainstSimdjson(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& text = answer();
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    std::chrono::duration<double> simdjsonTime{};
    std::chrono::duration<double> recordsTime{};
    std::chrono::duration<double> strictTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        simdjson::dom::element document;
        if (parser.parse(padded).get(document) != simdjson::SUCCESS)
            state.SkipWithError("simdjson refused the text");
        benchmark::DoNotOptimize(document);
        const Clock::time_point parsed = Clock::now();
        {
            // Freed inside the timing: a list read is also a list dropped.
            const QList<ProductForTradeModel> products = ProductForTradeModel::listFromJsonText(text);
            benchmark::DoNotOptimize(products.size());
        }
        const Clock::time_point read = Clock::now();
        {
            const QList<ProductForTradeModel> products = kavsar::trade_list::strictList(text, {});
            benchmark::DoNotOptimize(products.size());
        }
        const Clock::time_point strictlyRead = Clock::now();
        simdjsonTime += parsed - start;
        recordsTime += read - parsed;
        strictTime += strictlyRead - read;
    }
    const double total = megabytes(text.size()) * static_cast<double>(state.iterations());
    const double simdjsonSpeed = total / simdjsonTime.count();
    const double recordsSpeed = total / recordsTime.count();
    const double strictSpeed = total / strictTime.count();
    state.counters["simdjson_MB/s"] = simdjsonSpeed;
    state.counters["records_MB/s"] = recordsSpeed;
    state.counters["ratio"] = recordsSpeed / simdjsonSpeed;
    state.counters["goal_ratio"] = 0.8;
    state.counters["strict_MB/s"] = strictSpeed;
    state.counters["strict_ratio"] = strictSpeed / simdjsonSpeed;
    state.SetLabel(simdjsonKernels());
}

// The generated list cut to exactly `count` lines (its objects hold no nested objects).
std::string productsText(qsizetype count) {
    std::string text = bench::productArrayJson(static_cast<std::size_t>(count) * 600);
    std::size_t at = 0;
    for (qsizetype i = 0; i < count; ++i) {
        at = text.find("},{", at);
        if (at == std::string::npos)
            return text;
        at += 1;
    }
    text.resize(at);
    text += ']';
    return text;
}

// Memory for 100,000 lines held as records: heap in use and resident size after the list is
// built, and the resident peak while it is built, each against the moment before (when the
// text it is read from already exists).
void BM_HeldProducts(benchmark::State& state) {
    constexpr qsizetype kProducts = 100'000;
    const std::string text = productsText(kProducts);
    double heapHeld = 0;
    double residentHeld = 0;
    double residentPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double heapBefore = kavsar::bench::heapBytes();
        const double residentBefore = kavsar::bench::residentBytes();
        const bool peakKnown = kavsar::bench::resetPeakResident();
        state.ResumeTiming();
        const QList<ProductForTradeModel> products = ProductForTradeModel::listFromJsonText(text);
        state.PauseTiming();
        if (products.size() != kProducts)
            state.SkipWithError("the generated text does not hold the expected number of products");
        heapHeld = kavsar::bench::heapBytes() - heapBefore;
        residentHeld = kavsar::bench::residentBytes() - residentBefore;
        residentPeak = peakKnown ? kavsar::bench::peakResidentBytes() - residentBefore : 0.0;
        state.ResumeTiming();
    }
    state.counters["products"] = static_cast<double>(kProducts);
    state.counters["heap_MB"] = heapHeld / 1e6;
    state.counters["heap_bytes_per_product"] = heapHeld / kProducts;
    state.counters["rss_MB"] = residentHeld / 1e6;
    state.counters["rss_peak_MB"] = residentPeak / 1e6;
}

}  // namespace

BENCHMARK(BM_SimdjsonDomParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsThroughDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsFromText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsAgainstSimdjson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldProducts)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
