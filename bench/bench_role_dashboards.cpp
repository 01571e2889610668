// The role dashboard's memory: the resident size a dashboard of 20 cards adds once 20 of its
// pages are open in tabs, against the moment before it was built. The tab pages are
// stand-ins of a list page (a table of 200 rows), so the figure is the dashboard's own cost
// (cards, drawer, tab strip, stacked pages) plus that of 20 small pages.

#include "support/http/client_fixture.h"

#include "features/role_dashboards/catalogue/dashboard_page_catalog.h"
#include "features/role_dashboards/page/role_dashboard_page.h"
#include "resident_memory.h"

#include <QCoreApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>

using namespace kavsar;
using namespace kavsar::role_dashboards;

namespace {

constexpr int kTabs = 20;

std::unique_ptr<QWidget> standInListPage() {
    auto table = std::make_unique<QTableWidget>(200, 5);
    for (int row = 0; row < 200; ++row) {
        for (int column = 0; column < 5; ++column)
            table->setItem(row, column, new QTableWidgetItem(QStringLiteral("Mahsulot %1").arg(row)));
    }
    return table;
}

QByteArray configurationAnswer(const QStringList& keys) {
    QByteArray items;
    for (const QString& key : keys) {
        if (!items.isEmpty())
            items += ',';
        items += "{\"pageKey\": \"" + key.toUtf8() + "\"}";
    }
    return "{\"object\": {\"items\": [" + items + "], \"menu\": []}}";
}

void BM_ResidentWithTwentyTabs(benchmark::State& state) {
    testing::ShellFixture shell;
    shell.signIn();
    DashboardPageSource source;
    source.hasPage = [](const QString&) { return true; };
    source.build = [](const QString&, const RouteArguments&) { return standInListPage(); };
    QStringList keys;
    for (const DashboardPageDefinition& entry : dashboardPageCatalog(*shell.client, source)) {
        // Pages that wait for a read of their own stay rings here; the plain ones are measured.
        if (keys.size() < kTabs && entry.pageKey != u"video_tutorial" && entry.pageKey != u"customer_maps" &&
            entry.pageKey != u"birthday_greetings")
            keys.append(entry.pageKey);
    }
    shell.server.on("GET", QStringLiteral("/api/role/r-1/dashboard"),
                    testing::FakeResponse::json(200, configurationAnswer(keys)));
    double added = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = kavsar::bench::residentBytes();
        auto page = std::make_unique<RoleDashboardPage>(RoleDashboardServices{*shell.client, *shell.tr, source, {}, {}},
                                                        QStringLiteral("r-1"), QStringLiteral("Agent"), std::nullopt);
        page->resize(1280, 720);
        page->show();
        while (page->loading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        for (const QString& key : keys)
            page->open(key, key, {});
        QCoreApplication::processEvents();
        added = kavsar::bench::residentBytes() - before;
        benchmark::DoNotOptimize(page->tabs().tabs().size());
        page.reset();
        QCoreApplication::processEvents();
    }
    state.counters["tabs"] = double(keys.size());
    state.counters["resident_added_MB"] = added / (1024.0 * 1024.0);
}
BENCHMARK(BM_ResidentWithTwentyTabs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
