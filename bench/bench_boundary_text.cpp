// A sub-region boundary of 10,000 points written as well-known text and read back.

#include "features/delivery_regions/models/boundary_text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

using namespace kavsar;
using namespace kavsar::delivery_regions;

namespace {

constexpr int kPoints = 10000;

// A ring around Tashkent with coordinates of full precision, as taps on the map give them.
QList<GeoPoint> ring() {
    QList<GeoPoint> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double angle = 2 * std::numbers::pi * i / kPoints;
        points.append({41.3111 + 0.05 * std::sin(angle) + i * 1e-9, 69.2797 + 0.07 * std::cos(angle)});
    }
    return points;
}

void BM_BoundaryWrite(benchmark::State& state) {
    const QList<GeoPoint> points = ring();
    for (auto _ : state)
        benchmark::DoNotOptimize(boundaryText(points));
}
BENCHMARK(BM_BoundaryWrite)->Unit(benchmark::kMillisecond);

void BM_BoundaryRead(benchmark::State& state) {
    const QString text = boundaryText(ring());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseBoundary(text));
}
BENCHMARK(BM_BoundaryRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
