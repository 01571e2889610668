// The number format on the paths every shown amount and every typed amount take: one amount
// written for display in each of the four formats, and one edit of a 20-character amount
// field reformatted as the user types.

#include "core/formats/number_format.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

void formatAmount(benchmark::State& state) {
    const kavsar::AppNumberFormatter formatter(kavsar::configOf(kavsar::NumberFormatOption(state.range(0))));
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatter.format(value));
        value += 0.01;
    }
}
BENCHMARK(formatAmount)->DenseRange(0, 3);

// A 20-character field ("12 345 678 901 234.5") with one more digit typed at its end.
void editTwentyCharacters(benchmark::State& state) {
    const kavsar::NumFormatConfig config = kavsar::configOf(kavsar::NumberFormatOption(state.range(0)));
    const auto formatter = kavsar::LocalizedNumberInputFormatter::forConfig(config, 2);
    const QString shown = kavsar::AppNumberFormatter(config).format(12345678901234.5, 1);
    const QString typed = shown + QStringLiteral("6");
    for (auto _ : state)
        benchmark::DoNotOptimize(formatter.formatEditUpdate(shown, typed));
    state.SetLabel(typed.toStdString());
}
BENCHMARK(editTwentyCharacters)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
