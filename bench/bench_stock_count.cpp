// A stock count of 20,000 products: one scan into it with the totals brought up to date, a
// recount of a line already listed, and the save body of the whole count written as JSON.

#include "counted_product.h"
#include "features/stock_counts/stock_count.h"
#include "toolkit/json/json.h"

#include <benchmark/benchmark.h>

using namespace kavsar::stock_counts;

namespace {

constexpr int kCountedProducts = 20000;

StockCount fullCount() {
    StockCount count(QStringLiteral("b-1"));
    for (int i = 0; i < kCountedProducts; ++i)
        count.add(kavsar::bench::countedProduct(i));
    return count;
}

// A new product scanned into the count: the duplicate test, the line added, the totals read.
void BM_StockCountScan(benchmark::State& state) {
    StockCount count = fullCount();
    int next = kCountedProducts;
    for (auto _ : state) {
        state.PauseTiming();
        CountLine line = kavsar::bench::countedProduct(next++);
        state.ResumeTiming();
        const bool added = count.add(std::move(line));
        benchmark::DoNotOptimize(added);
        benchmark::DoNotOptimize(count.totals());
    }
}
BENCHMARK(BM_StockCountScan)->Unit(benchmark::kMicrosecond);

// A code scanned again: its line found and its counted amount changed, the totals with it.
void BM_StockCountRecount(benchmark::State& state) {
    StockCount count = fullCount();
    int i = 0;
    for (auto _ : state) {
        const QString code = QString::number(4780000000000LL + (i++ * 7919) % kCountedProducts);
        const int index = count.indexOfBarcode(code);
        count.setQuantityText(index, QStringLiteral("12,25"));
        benchmark::DoNotOptimize(count.totals());
    }
}
BENCHMARK(BM_StockCountRecount)->Unit(benchmark::kMicrosecond);

// The body of POST "/loss" for the whole count, as the bytes that go out.
void BM_StockCountSaveBody(benchmark::State& state) {
    const StockCount count = fullCount();
    for (auto _ : state) {
        const QByteArray bytes =
            toolkit::json::toBytes(count.saveBody(QStringLiteral("u-1"), QDate(2025, 3, 15), QString()));
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_StockCountSaveBody)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
