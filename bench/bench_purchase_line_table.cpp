// The purchase's goods lines at 1,000 lines, in the wide table of a window on screen
// (offscreen): one digit typed into a line's quantity, from the key press through the
// editor's state container to the table showing the line's new total.

#include "lib/features/purchases/purchase_fixture.h"

#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/purchase_line_table.h"
#include "features/settings/scales/scale_session_manager.h"
#include "purchase_products.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>

#include <benchmark/benchmark.h>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::testing;

namespace {

constexpr int kLines = 1000;

bool runEventsUntilDone(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void BM_QuantityTypedAt1000Lines(benchmark::State& bench) {
    PurchaseFixture fixture;
    fixture.serveEditorLists();
    kavsar::settings::ScaleSessionManager scales(*fixture.shell.client);
    EditPurchaseBloc bloc(std::nullopt, *fixture.purchases, *fixture.users, fixture.storage);
    bloc.add(kavsar::purchases::edit_purchase_event::DataLoaded{});
    if (!runEventsUntilDone([&bloc] { return bloc.state().status == EditPurchaseStatus::success; })) {
        bench.SkipWithError("the editor's lists did not load");
        return;
    }
    for (int i = 0; i < kLines; ++i) {
        bloc.add(kavsar::purchases::edit_purchase_event::AddProduct{bench::purchaseProduct(i)});
    }
    runEventsUntilDone([&bloc] { return bloc.state().lineIds.size() == kLines; });

    PurchaseServices services{*fixture.shell.client, *fixture.purchases, *fixture.users, fixture.storage,
                              *fixture.shell.tr,     *fixture.formats,   scales};
    QScrollArea window;
    window.setWidgetResizable(true);
    auto* table = new PurchaseLineTable(bloc, services);
    window.setWidget(table);
    window.resize(1400, 900);
    window.show();
    QCoreApplication::processEvents();
    auto* grid = table->findChild<QTableWidget*>(QStringLiteral("purchaseLines"));
    auto* quantity = grid->cellWidget(kLines / 2, 1)->findChild<QLineEdit*>(QStringLiteral("lineQuantity"));
    auto* total = qobject_cast<QLabel*>(grid->cellWidget(kLines / 2, 6));
    if (!quantity || !total) {
        bench.SkipWithError("the table has no such line");
        return;
    }
    quantity->setFocus();
    int step = 0;
    for (auto _ : bench) {
        // The whole quantity is typed over with 2 to 9 in turn, so the line's total changes at every step.
        const int digit = 2 + step % 8;
        const QString before = total->text();
        quantity->selectAll();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit, Qt::NoModifier, QString::number(digit));
        QCoreApplication::sendEvent(quantity, &press);
        if (!runEventsUntilDone([&] { return total->text() != before; })) {
            bench.SkipWithError("the line's total did not follow");
            return;
        }
        ++step;
    }
}

}  // namespace

BENCHMARK(BM_QuantityTypedAt1000Lines)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
