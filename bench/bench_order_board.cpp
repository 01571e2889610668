// The order board: one tick of its shared ticker at 10 columns of 100 cards each (every
// countdown recomputed, the changed ones painted), and the renewal of the orders page's board
// after a live order message that reports one changed order, from the message to every
// column's first page shown (the ten requests to the fake server on 127.0.0.1, the answers
// read, the changed order's card made and the column laid out).

#include "event_loop_watch.h"
#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/position/fixed_position_provider.h"

#include "core/formats/number_format.h"
#include "core/repositories/user_repository.h"
#include "features/orders/board/waiting_kanban_board.h"
#include "features/orders/page/waiting_screen.h"
#include "features/orders/page/workflow_move_dialogs.h"
#include "core/orders/waiting_service.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::orders;

namespace {

constexpr int kColumns = 10;
constexpr qint64 kHour = 3600 * 1000;

QString statusName(int column) {
    return QStringLiteral("Status %1").arg(column + 1);
}

QByteArray statusesAnswer() {
    QByteArrayList rows;
    for (int i = 0; i < kColumns; ++i)
        rows << QStringLiteral(R"({"id":"s-%1","name":"%2","color":"#FF9800","orderNumber":%1})")
                    .arg(i + 1)
                    .arg(statusName(i))
                    .toUtf8();
    return QByteArray(R"({"success":true,"object":[)") + rows.join(',') + "]}";
}

// A page of a column: `size` orders from `page`, up to `perColumn` in all, each due within hours.
// The first column's first order has the total `changedTotal`, which a live change may raise.
QByteArray ordersPage(const QString& status, int page, int size, int perColumn, qint64 now,
                      double changedTotal = 125000.0) {
    QByteArrayList rows;
    for (int i = page * size; i < std::min(perColumn, (page + 1) * size); ++i)
        rows << QStringLiteral(R"({"id":"%1-%2","status":"%1","customerName":"Mijoz %2","createdAt":%3,)"
                               R"("deliveryDate":%4,"totalSum":%5,"advancePayment":25000.0,)"
                               R"("deliveryType":"PER_KM","deliveryDistanceKm":4.5,"deliveryFee":15000.0,)"
                               R"("waitingProductList":[{"productName":"Non","quantity":2.0,"salePrice":5000.0}]})")
                    .arg(status)
                    .arg(i)
                    .arg(now - i * 60000)
                    .arg(now + (i % 48 + 1) * kHour)
                    .arg(i == 0 && status == statusName(0) ? changedTotal : 125000.0, 0, 'f', 1)
                    .toUtf8();
    return QByteArray(R"({"success":true,"object":{"content":[)") + rows.join(',') + "]}}";
}

// `changedTotal`, when given, is read at each request.
void serveOrders(ShellFixture& fixture, int perColumn, qint64 now, std::shared_ptr<double> changedTotal = {}) {
    fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/v1/waiting-query/"),
                         [perColumn, now, changedTotal](const RecordedRequest& request) {
                             return FakeResponse::json(
                                 200, ordersPage(request.queryValue(QStringLiteral("status")),
                                                 request.queryValue(QStringLiteral("page")).toInt(),
                                                 request.queryValue(QStringLiteral("size")).toInt(), perColumn, now,
                                                 changedTotal ? *changedTotal : 125000.0));
                         });
}

void BM_BoardTick(benchmark::State& state) {
    ShellFixture fixture;
    fixture.signIn();
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    serveOrders(fixture, 100, now);
    WaitingService service(*fixture.client);
    KanbanBoardInputs inputs;
    inputs.branchId = QStringLiteral("b-1");
    for (int i = 0; i < kColumns; ++i) {
        StepStatusModel status;
        status.id = QStringLiteral("s-%1").arg(i + 1);
        status.name = statusName(i);
        inputs.statuses << status;
    }
    const kavsar::NumberFormatStore formats(fixture.preferences());
    WaitingKanbanBoard board(
        service, *fixture.tr, formats, [](Waiting, StepStatusModel) -> QCoro::Task<bool> { co_return false; },
        [](const Waiting&) {}, inputs, [&now] { return now; });
    board.resize(1400, 900);
    board.show();
    for (const StepStatusModel& status : std::as_const(inputs.statuses)) {
        kavsar::bench::runEventsUntil([&] { return !board.isLoading(status.name); }, std::chrono::seconds(10));
        while (board.hasMorePages(status.name))
            runTask(board.loadMore(status.name));
    }
    // Nothing else runs on its own during the figures.
    board.ticker().stop();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        now += 1000;
        QElapsedTimer timer;
        timer.start();
        board.ticker().tick();
        const qint64 ticked = timer.nsecsElapsed();
        // The countdowns in sight painted.
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // The tick alone, without the painting that follows it.
        state.counters["tick_ms"] += double(ticked) / 1e6 / double(state.max_iterations);
    }
    qsizetype cards = 0;
    for (const StepStatusModel& status : std::as_const(inputs.statuses))
        cards += board.columnOrders(status.name)->size();
    state.counters["cards"] = double(cards);
}

void BM_LiveRenewal(benchmark::State& state) {
    ShellFixture fixture;
    fixture.signIn();
    fixture.setSession(QStringLiteral("biz-1"), QString(), {},
                       {branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))});
    fixture.server.on("GET", QStringLiteral("/api/step-status/by-branch/b-1"),
                      FakeResponse::json(200, statusesAnswer()));
    fixture.server.on("GET", QStringLiteral("/api/car/get-by-business/biz-1"),
                      FakeResponse::json(200, QByteArray(R"({"object":[]})")));
    // Each live message reports one changed order: the first of the first column.
    const auto changedTotal = std::make_shared<double>(125000.0);
    serveOrders(fixture, 10, QDateTime::currentMSecsSinceEpoch(), changedTotal);
    UserRepository users(*fixture.client, *fixture.userStorage);
    const kavsar::NumberFormatStore formats(fixture.preferences());
    WaitingScreen page(
        WaitingScreenServices{.client = *fixture.client,
                              .tr = *fixture.tr,
                              .users = users,
                              .formats = formats,
                              .dialogs = std::make_shared<WorkflowMoveDialogs>(*fixture.client, *fixture.tr, formats),
                              .position = std::make_shared<kavsar::testing::FixedPositionProvider>()},
        WaitingScreenArguments{});
    page.resize(1400, 900);
    page.show();
    const auto shown = [&page] {
        WaitingKanbanBoard* board = page.board();
        if (!board || page.statuses().size() != kColumns)
            return false;
        for (const StepStatusModel& status : page.statuses()) {
            const QList<Waiting>* orders = board->columnOrders(status.name);
            if (board->isLoading(status.name) || !orders || orders->size() != 10)
                return false;
        }
        return true;
    };
    kavsar::bench::runEventsUntil(shown, std::chrono::seconds(10));
    const boost::json::object message{{"branchId", "b-1"}, {"type", "WAITING_UPDATED"}};
    for (auto _ : state) {
        const quint64 generation = page.boardGeneration();
        *changedTotal += 1000.0;
        QElapsedTimer timer;
        timer.start();
        page.handleRealtimeWaiting(message);
        const auto renewed = [&] {
            const QList<Waiting>* first = shown() ? page.board()->columnOrders(statusName(0)) : nullptr;
            return page.boardGeneration() > generation && first && first->front().totalSum == *changedTotal;
        };
        kavsar::bench::runEventsUntil(renewed, std::chrono::seconds(10));
        if (!renewed())
            state.SkipWithError("the board did not show the changed order");
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // The coalesced list reload of the message, outside the figure.
        QElapsedTimer settle;
        settle.start();
        kavsar::bench::runEventsUntil([&] { return settle.elapsed() > 450; }, std::chrono::seconds(1));
    }
}

}  // namespace

BENCHMARK(BM_BoardTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_LiveRenewal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
