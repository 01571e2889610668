// The organisation structure generator: all four variants proposed for a business of 1,000
// and of 100,000 people, each kind of business, and the memory the result of the largest holds.
// Goals: under 1 ms at 1,000, under 50 ms and 30 MB at 100,000.

#include "features/org_structure/generator/organization_generator.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>

namespace {

using kavsar::org_structure::generateOrganizationStructures;
using kavsar::org_structure::OrganizationStructures;

const char* const kBenchBusinessTypes[] = {"retail", "distributor", "manufacturing", "service"};

std::size_t benchRoleCount(const OrganizationStructures& result) {
    std::size_t roles = 0;
    for (const auto& variant : result.structures)
        roles += variant.roles.size();
    return roles;
}

void BM_Generate(benchmark::State& state) {
    const QString type = QString::fromLatin1(kBenchBusinessTypes[state.range(1)]);
    const qint64 heads = state.range(0);
    std::size_t roles = 0;
    for (auto _ : state) {
        const OrganizationStructures result = generateOrganizationStructures(QStringLiteral("Bench"), type, heads);
        roles = benchRoleCount(result);
        benchmark::DoNotOptimize(result.structures.data());
    }
    state.SetLabel(type.toStdString());
    state.counters["roles"] = static_cast<double>(roles);
    state.counters["goal_ms"] = heads <= 1000 ? 1 : 50;
}

double benchHeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// What the result of the largest business keeps on the heap once generated.
void BM_HeldStructures(benchmark::State& state) {
    const QString type = QString::fromLatin1(kBenchBusinessTypes[state.range(0)]);
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double before = benchHeapBytes();
        state.ResumeTiming();
        const OrganizationStructures result = generateOrganizationStructures(QStringLiteral("Bench"), type, 100000);
        state.PauseTiming();
        held = benchHeapBytes() - before;
        benchmark::DoNotOptimize(result.structures.data());
        state.ResumeTiming();
    }
    state.SetLabel(type.toStdString());
    state.counters["heap_MB"] = held / 1e6;
    state.counters["goal_MB"] = 30;
}

}  // namespace

BENCHMARK(BM_Generate)
    ->ArgsProduct({{1000, 100000}, {0, 1, 2, 3}})
    ->ArgNames({"heads", "type"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldStructures)->DenseRange(0, 3)->ArgName("type")->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
