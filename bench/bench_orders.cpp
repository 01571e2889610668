// The orders page reads a branch's orders as one answer. Goal: 1,000 orders of 10 lines each
// read from the answer's text into records in under 15 ms, and held in under 10 MB.
//
// BM_ReadOrders times every order read from the text, as the orders page reads its answers
// (BM_ReadOrdersThroughDocument the text parsed into a document first and read from it, for
// comparison); BM_HeldOrders reports the heap the records keep afterwards and the resident
// peak while they are read, each against the moment before (when the text already exists).

#include "core/orders/waiting.h"
#include "resident_memory.h"
#include "toolkit/json/json.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <boost/json.hpp>

#include <cstdio>
#include <string>

namespace {

using kavsar::Waiting;

constexpr int kOrders = 1000;
constexpr int kLines = 10;

// One order as the server lists it: every field of the record, ten lines, a three-month plan.
std::string orderJson(int n) {
    std::string lines;
    for (int line = 0; line < kLines; ++line) {
        if (line > 0)
            lines += ',';
        lines += QStringLiteral(R"({"productName":"Mahsulot %1","productId":"p-%1","productTypePriceId":"tp-%1",)"
                                R"("quantity":%2,"totalPrice":%3,"subMeasurement":false,"measurementName":"dona",)"
                                R"("selectMeasurement":"dona","subMeasurementName":"","subMeasurementValue":0,)"
                                R"("salePrice":12500.5,"amount":%2})")
                     .arg(n * kLines + line)
                     .arg(line + 1)
                     .arg((line + 1) * 12500.5, 0, 'f', 1)
                     .toStdString();
    }
    return QStringLiteral(
               R"({"id":"o-%1","description":"Eshik oldida qoldiring","totalSum":"687527.5","deliveryType":"PER_KM",)"
               R"("productsTotal":687527.5,"deliveryFee":15000,"deliveryDistanceKm":4.25,)"
               R"("deliveryAddress":"Chilonzor tumani, 9-kvartal, 12-uy","advancePayment":50000,)"
               R"("deliveryDate":1718000000000,"status":"Yetkazilmoqda","statusId":"s-3","branchName":"Markaziy",)"
               R"("userFirstName":"Ali","userLastName":"Valiyev","userUsername":"ali","customerName":"Mijoz %1",)"
               R"("customerToliqism":"Mijoz %1 Karimov","customerFamilya":"Karimov","deliveryLatitude":41.2856,)"
               R"("deliveryLongitude":69.2044,"customerLatitude":41.3,"customerLongitude":69.2,"customerDebt":-120000,)"
               R"("deliveryCarId":"car-1","driverFirstName":"Bobur","driverLastName":"Toshev","driverUsername":"bobur",)"
               R"("waitingProductList":[%2],"customerId":"c-%1","tradeId":null,"allowedStatusIds":["s-4","s-5"],)"
               R"("createdAt":1717990000000,"nasiyaOfferAccepted":true,"nasiyaFirstPaymentDate":"2024-07-01",)"
               R"("nasiyaTotal":687527.5,"nasiyaDownPaymentPercent":10,"nasiyaDownPaymentAmount":68752.75,)"
               R"("nasiyaRemainingAmount":618774.75,"nasiyaTermMonths":3,"nasiyaPaymentScheduleJson":null,)"
               R"("nasiyaPaymentSchedule":[{"installmentNumber":1,"dueDate":"2024-07-01T00:00:00","amount":206258.25},)"
               R"({"installmentNumber":2,"dueDate":"2024-08-01T00:00:00","amount":206258.25},)"
               R"({"installmentNumber":3,"dueDate":"2024-09-01T00:00:00","amount":206258.25}],)"
               R"("hideIfActionsExists":["CREATE_TRADE"]})")
        .arg(n)
        .arg(QString::fromStdString(lines))
        .toStdString();
}

const std::string& answer() {
    static const std::string text = [] {
        std::string list = "[";
        for (int n = 0; n < kOrders; ++n) {
            if (n > 0)
                list += ',';
            list += orderJson(n);
        }
        return list + ']';
    }();
    return text;
}

QList<Waiting> readOrders(const std::string& text) {
    return Waiting::listFromJsonText(text, "content");
}

// The same text parsed into a document first and read from it, for comparison.
QList<Waiting> readOrdersThroughDocument(const std::string& text) {
    return toolkit::json::readList<Waiting>(toolkit::json::parse(text), "content");
}

void BM_ReadOrdersThroughDocument(benchmark::State& state) {
    const std::string& text = answer();
    for (auto _ : state) {
        const QList<Waiting> orders = readOrdersThroughDocument(text);
        benchmark::DoNotOptimize(orders.constData());
    }
}

void BM_ReadOrders(benchmark::State& state) {
    const std::string& text = answer();
    if (readOrders(text) != readOrdersThroughDocument(text))
        state.SkipWithError("the two readers disagree");
    for (auto _ : state) {
        const QList<Waiting> orders = readOrders(text);
        if (orders.size() != kOrders)
            state.SkipWithError("the answer does not hold the expected number of orders");
        benchmark::DoNotOptimize(orders.constData());
    }
    state.counters["orders"] = kOrders;
    state.counters["answer_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["goal_ms"] = 15;
}

void BM_HeldOrders(benchmark::State& state) {
    const std::string& text = answer();
    double heapHeld = 0;
    double residentPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double heapBefore = kavsar::bench::heapBytes();
        const double residentBefore = kavsar::bench::residentBytes();
        const bool peakKnown = kavsar::bench::resetPeakResident();
        state.ResumeTiming();
        const QList<Waiting> orders = readOrders(text);
        state.PauseTiming();
        heapHeld = kavsar::bench::heapBytes() - heapBefore;
        residentPeak = peakKnown ? kavsar::bench::peakResidentBytes() - residentBefore : 0.0;
        benchmark::DoNotOptimize(orders.constData());
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = heapHeld / 1e6;
    state.counters["rss_peak_MB"] = residentPeak / 1e6;
    state.counters["goal_MB"] = 10;
}

}  // namespace

BENCHMARK(BM_ReadOrders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOrdersThroughDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldOrders)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
