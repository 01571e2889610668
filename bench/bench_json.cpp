// The strict readers over a 10 MB product-list answer: parse plus reading every field.

#include "product_fixture.h"

#include "toolkit/json/json.h"

#include <benchmark/benchmark.h>

namespace {

struct Product {
    QString productId;
    QString productTypePriceId;
    QString type;
    QString name;
    QString barcode;
    double buyPrice = 0;
    double salePrice = 0;
    double buyPriceDollar = 0;
    bool buyDollar = false;
    double salePriceDollar = 0;
    bool saleDollar = false;
    double grossPrice = 0;
    double grossPriceDollar = 0;
    double amount = 0;
    double profitPercent = 0;
    QString measurementName;
    double minQuantity = 0;
    std::optional<QString> photoId;
    QString categoryId;

    static Product fromJson(const boost::json::value& value) {
        const toolkit::json::Reader r(value);
        Product p;
        p.productId = r.text("productId");
        p.productTypePriceId = r.text("productTypePriceId");
        p.type = r.text("type");
        p.name = r.text("name");
        p.barcode = r.text("barcode");
        p.buyPrice = r.decimal("buyPrice");
        p.salePrice = r.decimal("salePrice");
        p.buyPriceDollar = r.decimal("buyPriceDollar");
        p.buyDollar = r.boolean("buyDollar");
        p.salePriceDollar = r.decimal("salePriceDollar");
        p.saleDollar = r.boolean("saleDollar");
        p.grossPrice = r.decimal("grossPrice");
        p.grossPriceDollar = r.decimal("grossPriceDollar");
        p.amount = r.decimal("amount");
        p.profitPercent = r.decimal("profitPercent");
        p.measurementName = r.text("measurementName");
        p.minQuantity = r.decimal("minQuantity");
        p.photoId = r.optional<QString>("photoId");
        p.categoryId = r.text("categoryId");
        return p;
    }
};

const std::string& answer() {
    static const std::string text = bench::productArrayJson(10 * 1024 * 1024);
    return text;
}

void BM_ParseOnly(benchmark::State& state) {
    const std::string& text = answer();
    for (auto _ : state)
        benchmark::DoNotOptimize(toolkit::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ReadProducts(benchmark::State& state) {
    const std::string& text = answer();
    for (auto _ : state) {
        const QList<Product> products = toolkit::json::readList<Product>(toolkit::json::parse(text), "object");
        benchmark::DoNotOptimize(products.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_WriteProducts(benchmark::State& state) {
    const boost::json::value document = toolkit::json::parse(answer());
    for (auto _ : state)
        benchmark::DoNotOptimize(toolkit::json::toText(document));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(answer().size()));
}

}  // namespace

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProducts)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
