// The balance report: a snapshot of about 1 MB (its six breakdowns as JSON text inside strings,
// as the server sends them) parsed and read into the record, and a switch between two tabs of
// the report already built once (a snapshot of 50 branches), with the tab shown laid out and
// painted.

#include "event_loop_watch.h"
#include "support/http/client_fixture.h"

#include "core/formats/number_format.h"
#include "features/balance_report/models/total_report_balance_dto.h"
#include "features/balance_report/page/total_report_balance_page.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QStackedWidget>

#include <benchmark/benchmark.h>

using namespace kavsar;
using namespace kavsar::balance_report;
using namespace kavsar::testing;

namespace {

// One breakdown row of a branch, with the keys the views read and a few they show generically.
boost::json::object branchRow(int branch, int salt) {
    boost::json::object row;
    row["branchName"] = "Filial " + std::to_string(branch);
    row["branchId"] = "b-" + std::to_string(branch);
    row["productQuantity"] = 1200.5 + branch + salt;
    row["productSum"] = 45000000.25 + branch * 1000.0;
    row["productDollarSum"] = 3100.75 + branch;
    row["productTotalSomEquivalent"] = 84000000.0 + branch;
    row["productTotalDollarEquivalent"] = 6640.5 + branch;
    row["averageBuyPrice"] = 37500.0 + salt;
    row["supplierCount"] = 12 + branch;
    row["supplierDebtSum"] = 1500000.0 + branch;
    row["supplierCreditSum"] = 250000.0;
    row["supplierDebtDollar"] = 120.0;
    row["supplierCreditDollar"] = 15.5;
    row["customerCount"] = 340 + branch;
    row["customerDebtSum"] = 7800000.0;
    row["customerCreditSum"] = 120000.0;
    row["customerDebtTotalDollarEquivalent"] = 616.6;
    row["employeeCount"] = 9;
    row["monthlySalarySum"] = 36000000.0;
    row["tradeSum"] = 98000000.0 + salt;
    row["tradeProfit"] = 21000000.0;
    row["outlaySum"] = 4300000.0;
    return row;
}

boost::json::object snapshotOf(int branches, int rowsPerList) {
    boost::json::object s;
    s["id"] = "trb-1";
    s["businessName"] = "Kavsar savdo";
    s["createdByUsername"] = "owner";
    s["createdAt"] = qint64(1772705700000);
    s["periodStart"] = "2026-03-01T09:00:00";
    s["periodEnd"] = boost::json::array{2026, 3, 5, 10, 15};
    s["firstSnapshot"] = false;
    s["productQuantity"] = 60025.0;
    s["productSum"] = 2.25e9;
    s["dollarRate"] = 12650.0;
    s["productTotalSomEquivalent"] = 4.2e9;
    s["supplierCount"] = 61;
    s["periodTradeSum"] = 4.9e9;
    s["periodTradeCount"] = "1520";
    for (const char* key : {"inventoryBranchesJson", "supplierBranchesJson", "customerBranchesJson",
                            "employeeBranchesJson", "periodBranchesJson", "outlayPaymentMethodsJson"}) {
        boost::json::array rows;
        for (int i = 0; i < rowsPerList; ++i)
            rows.push_back(branchRow(i % branches, i));
        s[key] = toolkit::json::toText(rows);
    }
    return s;
}

void BM_ReadSnapshot(benchmark::State& state) {
    // About 1 MB: rows repeated until the text reaches it.
    const QByteArray text = toolkit::json::toBytes(snapshotOf(50, 300));
    for (auto _ : state) {
        const boost::json::value parsed = toolkit::json::parse(text);
        TotalReportBalanceDto dto = TotalReportBalanceDto::fromJson(parsed);
        benchmark::DoNotOptimize(dto);
    }
    state.counters["bytes"] = double(text.size());
    state.SetBytesProcessed(qint64(state.iterations()) * text.size());
}
BENCHMARK(BM_ReadSnapshot)->Unit(benchmark::kMillisecond);

void BM_CachedTabSwitch(benchmark::State& state) {
    ShellFixture fixture;
    fixture.signIn();
    fixture.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
    const boost::json::object answer{{"success", true},
                                     {"object", boost::json::array{snapshotOf(50, 50), snapshotOf(50, 50)}}};
    fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/total-report-balance/get-by-business/"),
                         FakeResponse::json(200, boost::json::value(answer)));
    fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/balance/get-balance/"),
                         FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[]}")));
    const kavsar::NumberFormatStore formats(fixture.preferences());
    TotalReportBalancePage page(*fixture.client, *fixture.tr, formats);
    page.resize(1280, 720);
    page.show();
    kavsar::bench::runEventsUntil([&] { return !page.state().loading; }, std::chrono::seconds(10));
    if (page.state().history.size() != 2) {
        state.SkipWithError("the history did not load");
        return;
    }
    // Both tabs built once; from here each switch shows what was built.
    for (const int tab : {1, 0}) {
        page.selectTab(tab);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    int tab = 1;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        page.selectTab(tab);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        page.repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        tab = 1 - tab;
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_CachedTabSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false\n*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
