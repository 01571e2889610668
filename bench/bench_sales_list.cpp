// The sales list: one further page of 100 sales shown, from the click on the next page to
// the new cards laid out and painted: the request to the fake server on 127.0.0.1, reading
// the answer into records, and laying out the 100 cards and painting those in sight.

#include "event_loop_watch.h"
#include "support/http/client_fixture.h"

#include "core/formats/number_format.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "core/storage/persistent_storage.h"
#include "features/sales/history/view/fetch_trades_page.h"
#include "features/sales/history/widgets/trade_cards_view.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPushButton>

#include <benchmark/benchmark.h>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::sales;

namespace {

QByteArray salesPage(int page, int size) {
    QByteArrayList rows;
    for (int i = 0; i < size; ++i) {
        const int n = page * size + i + 1;
        rows << QStringLiteral(R"({"id":"t%1","invoice":%2,"payDate":1718000000000,"trader":{"username":"ali"},)"
                               R"("customer":{"id":"c1","name":"Mijoz %1","phoneNumber":"+998901234567"},)"
                               R"("branch":{"id":"b1","name":"Chilonzor"},"paymentStatus":{"status":"TOLANGAN"},)"
                               R"("payMethod":{"type":"naqd"},"totalSum":%3,"paidSum":%3,"debtSum":0.0,)"
                               R"("totalProfit":1200.0,"backing":false,"canEdit":true})")
                    .arg(n)
                    .arg(1000 + n)
                    .arg(12000 + n)
                    .toUtf8();
    }
    return QByteArray(R"({"success":true,"object":{"trades":{"content":[)") + rows.join(',') +
           R"(],"totalElements":10000},"totalSum":1.0E8,"totalCount":10000}})";
}

void BM_SalesListAppendPage(benchmark::State& state) {
    ShellFixture fixture;
    fixture.signIn();
    fixture.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                       {branch(QStringLiteral("b1"), QStringLiteral("Chilonzor"))});
    fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/user/get-traders-by-branch/"),
                         FakeResponse::json(200, QByteArray(R"({"success":true,"object":[]})")));
    fixture.server.route(
        "GET", Match::Prefix, QStringLiteral("/api/trade/get-by-filter-by/"), [](const RecordedRequest& request) {
            return FakeResponse::json(200, salesPage(request.queryValue(QStringLiteral("page")).toInt(),
                                                     request.queryValue(QStringLiteral("size")).toInt()));
        });
    PersistentStorage storage(ApiClient::preferences());
    TradeRepository trades(*fixture.client);
    UserRepository users(*fixture.client, *fixture.userStorage);
    const NumberFormatStore formats(storage);
    FetchTradesPage page(SalesListServices{*fixture.client, trades, users, *fixture.userStorage,
                                           ReceiptServices{*fixture.client, storage, *fixture.tr}, *fixture.tr,
                                           formats});
    page.resize(1280, 720);
    page.show();
    TradeCardsView& cards = page.cards();
    const auto firstId = [&cards]() -> QString { return cards.count() == 0 ? QString() : cards.trade(0).id; };
    kavsar::bench::runEventsUntil([&] { return !firstId().isEmpty(); }, std::chrono::seconds(10));
    auto* size = page.findChild<QComboBox*>(QStringLiteral("tradesPageSize"));
    Q_EMIT size->activated(2);  // 100 a page
    kavsar::bench::runEventsUntil([&] { return cards.count() == 100; }, std::chrono::seconds(10));
    auto* next = page.findChild<QPushButton*>(QStringLiteral("tradesNextPage"));
    auto* prev = page.findChild<QPushButton*>(QStringLiteral("tradesPrevPage"));
    bool forward = true;
    for (auto _ : state) {
        const QString before = firstId();
        QElapsedTimer timer;
        timer.start();
        (forward ? next : prev)->click();
        kavsar::bench::runEventsUntil([&] { return firstId() != before; }, std::chrono::seconds(10));
        // The new page laid out and the cards in sight painted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        cards.viewport()->repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        forward = !forward;
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SalesListAppendPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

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
