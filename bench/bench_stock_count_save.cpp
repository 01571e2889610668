// A stock count of 20,000 products saved through the real new-count screen against the fake
// server on 127.0.0.1: from the press of the save button to the saved message, the body
// written and sent with its progress shown. A 1 ms timer on the same thread measures the
// longest stall of the event loop meanwhile (the fake server shares that thread, so its
// reading of the body counts too).

#include "counted_product.h"
#include "event_loop_watch.h"
#include "support/http/client_fixture.h"

#include "features/stock_counts/new_reviziya_screen.h"
#include "features/stock_counts/stock_count.h"

#include <QProgressBar>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::stock_counts;
using namespace kavsar::testing;

namespace {

constexpr int kSavedProducts = 20000;

void BM_StockCountSaveFromScreen(benchmark::State& state) {
    ShellFixture fixture;
    fixture.signIn();
    fixture.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                       {branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))});
    fixture.server.on("POST", QStringLiteral("/api/loss"),
                      FakeResponse::json(201, QByteArray(R"({"success":true,"message":"ok"})")));
    StockCount count(QStringLiteral("b-1"));
    for (int i = 0; i < kSavedProducts; ++i)
        count.add(kavsar::bench::countedProduct(i));
    QWidget window;
    window.resize(1200, 800);
    window.show();
    double stall = 0;
    double progressShown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* screen = new NewReviziyaScreen(*fixture.client, *fixture.tr, count, &window);
        screen->show();
        QCoreApplication::processEvents();
        auto* progress = screen->findChild<QProgressBar*>(QStringLiteral("newCountProgress"));
        state.ResumeTiming();

        bool shown = false;
        kavsar::bench::StallWatch watch([&] { shown = shown || progress->isVisible(); });
        watch.start();
        screen->findChild<QPushButton*>(QStringLiteral("newCountSave"))->click();
        kavsar::bench::runEventsUntil([&] { return !screen->message().isEmpty(); }, std::chrono::seconds(30));
        stall = std::max(stall, watch.stop());
        if (!screen->message().startsWith(QStringLiteral("✅")))
            state.SkipWithError("the count was not saved");
        progressShown += shown ? 1 : 0;
        state.PauseTiming();
        delete screen;
        fixture.server.clearRequests();
        state.ResumeTiming();
    }
    state.counters["max_stall_ms"] = stall;
    state.counters["progress_shown"] = progressShown / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_StockCountSaveFromScreen)->Iterations(5)->Unit(benchmark::kMillisecond);
