// Global page search: one search of the owner's whole menu per keystroke, as the dialog
// runs it while a query is typed letter by letter.

#include "core/records/user/role_permissions.h"
#include "shell/menus/page_search/page_search.h"
#include "shell/menus/service/menu_service.h"

#include <benchmark/benchmark.h>

using namespace kavsar;

namespace {

QList<PageSearchEntry> ownerEntries() {
    QStringList codes;
    for (const auto& [category, categoryCodes] : kavsar::fullPermissionCatalogue())
        codes += categoryCodes;
    return buildPageSearchEntries(MenuServices::buildMenuCategories(codes));
}

// Every prefix of a few realistic queries: what the field holds after each keystroke.
QStringList keystrokes() {
    QStringList typed;
    for (const char* query : {"mijozlar", "ta'minotchi", "покупки", "trade-window", "ombor tarozi", "xisobot"}) {
        const QString text = QString::fromUtf8(query);
        for (qsizetype n = 1; n <= text.size(); ++n)
            typed.append(text.left(n));
    }
    return typed;
}

void BM_PageSearchPerKeystroke(benchmark::State& state) {
    const QList<PageSearchEntry> entries = ownerEntries();
    const QStringList typed = keystrokes();
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pageSearchResults(entries, typed.at(next)));
        next = (next + 1) % typed.size();
    }
    state.SetLabel(std::to_string(entries.size()) + " pages, " + std::to_string(typed.size()) + " keystrokes");
}
BENCHMARK(BM_PageSearchPerKeystroke)->Unit(benchmark::kMicrosecond);

// Opening the dialog: the menu built from the codes and turned into search entries.
void BM_BuildSearchEntries(benchmark::State& state) {
    QStringList codes;
    for (const auto& [category, categoryCodes] : kavsar::fullPermissionCatalogue())
        codes += categoryCodes;
    for (auto _ : state)
        benchmark::DoNotOptimize(buildPageSearchEntries(MenuServices::buildMenuCategories(codes)));
}
BENCHMARK(BM_BuildSearchEntries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
