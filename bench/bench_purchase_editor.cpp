// The purchase editor at 1,000 lines: one quantity edit as the state container applies it
// (the next state, its comparison with the current one, which decides whether it is
// published) and the totals the form shows.

#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/purchase_totals.h"
#include "purchase_products.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace kavsar;
using namespace kavsar::purchases;

namespace {

EditPurchaseState purchaseOf(int lines) {
    EditPurchaseState state;
    state.currency = 12650;
    for (int i = 0; i < lines; ++i) {
        ProductForTradeModel product = bench::purchaseProduct(i);
        product.buyPriceDollar = (1000.0 + i) / 12650;
        product.buyDollar = i % 4 == 0;
        state = kavsar::purchases::edit_purchase_rules::addProduct(state, product);
    }
    return state;
}

void BM_LineEditAt1000Lines(benchmark::State& bench) {
    EditPurchaseState current = purchaseOf(1000);
    int step = 0;
    for (auto _ : bench) {
        EditPurchaseState next =
            kavsar::purchases::edit_purchase_rules::amountChanged(current, step % 1000, 1.0 + (step % 7));
        const bool changed = !(next == current);
        if (changed)
            current = std::move(next);
        benchmark::DoNotOptimize(purchaseDisplayGoodsSum(current));
        benchmark::DoNotOptimize(current.totalCount());
        benchmark::DoNotOptimize(purchaseDisplayPaidSum(current));
        ++step;
    }
}

}  // namespace

BENCHMARK(BM_LineEditAt1000Lines)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
