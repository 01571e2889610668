// The leads board. BM_ReplaceLeadAndRedraw: one lead changed on a board of 2,000 leads in five
// columns and the board drawn again (goal under 16 ms). BM_ReadLeadPage: one column's answer of
// 20 leads of 30 values each read into records (goal under 0.5 ms). BM_IdleCountdowns: the CPU
// time of 1,000 call-back countdowns on one shared one-second ticker over three seconds of an
// otherwise idle event loop, as a share of one core (goal under 1 %); the board builds the cards
// of a column as it is scrolled, so only those in reach have a countdown to tick.

#include "support/http/client_fixture.h"

#include "features/leads/board/lid_countdown_ticker.h"
#include "features/leads/board/lids_board.h"
#include "features/leads/detail/lid_detail_sheet.h"
#include "features/leads/page/lids_page_state.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <ctime>

using namespace kavsar;
using namespace kavsar::leads;
using namespace kavsar::testing;

namespace {

constexpr int kBenchColumns = 5;
constexpr int kBenchLeads = 2000;

LidItem benchLead(int index) {
    LidItem lid;
    lid.id = QStringLiteral("lid-%1").arg(index);
    lid.lidStatusId = QStringLiteral("s%1").arg(index % kBenchColumns);
    lid.lidStatusName = QStringLiteral("Status %1").arg(index % kBenchColumns);
    lid.userName = QStringLiteral("Mijoz %1").arg(index);
    lid.timestamp = QDateTime(QDate(2026, 3, 1), QTime(9, 0)).addSecs(index * 60);
    lid.purchaseProbability = index % 101;
    lid.values = {{QStringLiteral("Telefon"), QStringLiteral("+99890%1").arg(1000000 + index)},
                  {QStringLiteral("Email"), QStringLiteral("m%1@pochta.uz").arg(index)}};
    if (index % 4 == 0)
        lid.description = QStringLiteral("Narxini so‘radi, ertaga qayta qo‘ng‘iroq qilish kerak.");
    return lid;
}

void benchBoardState(LidsPageState& state) {
    for (int column = 0; column < kBenchColumns; ++column) {
        LidStatus status;
        status.id = QStringLiteral("s%1").arg(column);
        status.name = QStringLiteral("Status %1").arg(column);
        status.sort = column;
        status.color = QStringLiteral("#2196F3");
        state.statuses.append(status);
    }
    QList<QList<LidItem>> columns(kBenchColumns);
    for (int index = 0; index < kBenchLeads; ++index)
        columns[index % kBenchColumns].append(benchLead(index));
    for (int column = 0; column < kBenchColumns; ++column)
        state.lidsByStatus.insert(state.statuses[column].id, columns[column]);
    state.businessId = QStringLiteral("b1");
    state.loading = false;
    state.rebuildAggregatedPage();
}

void BM_ReplaceLeadAndRedraw(benchmark::State& run) {
    ShellFixture fixture;
    LidsPageState state(*fixture.client, *fixture.tr);
    benchBoardState(state);
    LidsBoard board(state, LidCardActions{}, *fixture.tr);
    board.resize(1600, 900);
    board.show();
    QCoreApplication::processEvents();
    int turn = 0;
    for (auto _ : run) {
        LidItem changed = *state.findLoadedLid(QStringLiteral("lid-5"));
        changed.purchaseProbability = ++turn % 100;
        state.replaceLidLocal(changed);
        board.refresh();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}
BENCHMARK(BM_ReplaceLeadAndRedraw)->Unit(benchmark::kMillisecond);

QByteArray benchPageAnswer() {
    boost::json::array items;
    for (int index = 0; index < 20; ++index) {
        boost::json::object values;
        for (int value = 0; value < 30; ++value)
            values[toolkit::json::toJsonString(QStringLiteral("Maydon %1").arg(value))] =
                toolkit::json::toJsonString(QStringLiteral("Qiymat %1-%2").arg(index).arg(value));
        items.push_back(boost::json::object{{"id", index},
                                            {"timestamp", 1772355600000 + index},
                                            {"lidStatusId", "s1"},
                                            {"lidStatusName", "Yangi"},
                                            {"userName", "Mijoz"},
                                            {"purchaseProbability", "40"},
                                            {"values", std::move(values)}});
    }
    return toolkit::json::toBytes(boost::json::object{
        {"success", true},
        {"object", boost::json::object{{"getLessProduct", std::move(items)}, {"totalItems", 20}, {"totalPages", 1}}}});
}

void BM_ReadLeadPage(benchmark::State& run) {
    const QByteArray answer = benchPageAnswer();
    for (auto _ : run) {
        const boost::json::value body = toolkit::json::parse(answer);
        QList<LidItem> lids;
        for (const boost::json::value& entry : body.at("object").at("getLessProduct").as_array())
            lids.append(LidItem::fromJson(entry));
        benchmark::DoNotOptimize(lids);
    }
}
BENCHMARK(BM_ReadLeadPage)->Unit(benchmark::kMicrosecond);

void BM_IdleCountdowns(benchmark::State& run) {
    ShellFixture fixture;
    LidsPageState state(*fixture.client, *fixture.tr);
    benchBoardState(state);
    // Half the board's 2,000 leads wait for a call-back: 1,000 cards with a countdown.
    for (const LidStatus& status : state.statuses) {
        QList<LidItem> lids = state.lidsByStatus.value(status.id);
        for (qsizetype index = 0; index < lids.size(); index += 2)
            lids[index].callbackAt = QDateTime::currentDateTime().addSecs(3600 + index);
        state.lidsByStatus.insert(status.id, lids);
    }
    LidCountdownTicker ticker;
    LidCardActions actions;
    const Tr& tr = *fixture.tr;
    actions.callbackCountdown = [&ticker, &tr](const LidItem& lid, QWidget* parent) -> QWidget* {
        auto* countdown = new LidCallbackCountdown(*lid.callbackAt, tr, parent);
        ticker.follow(countdown);
        return countdown;
    };
    LidsBoard board(state, actions, tr);
    board.resize(1600, 900);
    board.show();
    QCoreApplication::processEvents();
    for (auto _ : run) {
        const std::clock_t cpuBefore = std::clock();
        QElapsedTimer wall;
        wall.start();
        QEventLoop idle;
        QTimer::singleShot(3000, &idle, &QEventLoop::quit);
        idle.exec();
        const double cpuSeconds = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        run.counters["core_percent"] = 100.0 * cpuSeconds / (double(wall.elapsed()) / 1000.0);
        run.counters["countdowns_built"] = double(ticker.followed());
    }
}
BENCHMARK(BM_IdleCountdowns)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
