// The counter's hot paths: reading a weight barcode, searching a branch's whole product list
// offline, and one cart event with its totals in a long cart.

#include "core/api_client/api_client.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "support/http/fake_http_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace kavsar;
using namespace kavsar::counter;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const char* const kWords[] = {"non",   "sut",     "choy", "shakar", "un",      "guruch", "yog'", "tuz",
                              "qahva", "pishloq", "olma", "banan",  "sharbat", "suv",    "kola", "go'sht"};

// `count` products: a few words and a number in each name, one or two codes each.
QByteArray offlineAnswer(int count) {
    QByteArray json = QByteArrayLiteral(R"({"success":true,"object":[)");
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            json.append(',');
        const QByteArray name = QByteArray(kWords[i % 16]) + ' ' + kWords[(i / 16) % 16] + ' ' + QByteArray::number(i);
        const QByteArray code = QByteArray::number(4780000000000LL + i);
        json.append(R"({"productId":"p)" + QByteArray::number(i) + R"(","name":")" + name + R"(","barcode":")" + code +
                    (i % 3 == 0 ? QByteArray(",") + QByteArray::number(i) : QByteArray()) +
                    R"(","salePrice":12000.0,"amount":)" + QByteArray::number(i % 7) + "}");
    }
    json.append("]}");
    return json;
}

struct Fixture {
    QList<int> routed;
    QTemporaryDir dir;
    std::shared_ptr<QSettings> preferences;
    std::optional<UserStorage> storage;
    FakeHttpServer server;
    std::optional<ApiClient> client;
    std::optional<CustomerRepository> customers;
    std::optional<ProductRepository> products;
    std::optional<TradeRepository> trades;
    std::optional<UserRepository> users;

    Fixture() {
        preferences =
            std::make_shared<QSettings>(dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(preferences, toolkit::protect::DataProtector(dir.filePath(QStringLiteral("protect.key"))));
        storage.emplace(PersistentStorage(preferences));
        server.listen();
        ApiClientSettings settings;
        settings.http = HttpClientSettings{server.url(QStringLiteral("/api/")), 30s, 30s};
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), server.port()}}, 10s);
        client.emplace(*storage, std::move(settings));
        customers.emplace(*client);
        products.emplace(*client);
        trades.emplace(*client);
        users.emplace(*client, *storage);
    }

    // A branch whose offline list holds `count` products.
    BranchModel offlineBranch(int count) {
        BranchModel branch;
        branch.id = QStringLiteral("b%1").arg(count);
        if (!routed.contains(count)) {
            server.route("GET", Match::Exact, QStringLiteral("/api/product/get-all-offline/") + branch.id,
                         FakeResponse::json(200, offlineAnswer(count)));
            routed.append(count);
        }
        return branch;
    }

    std::unique_ptr<TradeWindowBloc> makeBloc() {
        return std::make_unique<TradeWindowBloc>(*client, std::nullopt, *customers, *products, *trades, *users);
    }
};

// Runs the event loop until `done` holds or the time is up.
template <typename Done>
bool waitUntil(Done done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void BM_ParseWeightBarcode(benchmark::State& state) {
    const QStringList prefixes{QStringLiteral("2100"), QStringLiteral("29"), QStringLiteral("22")};
    const QString code = QStringLiteral("2900123015007");
    for (auto _ : state) {
        ScaleBarcodeParseResult result = parseScaleBarcode(code, prefixes);
        benchmark::DoNotOptimize(result);
    }
}

// Per keystroke at the counter, searching a branch's whole list offline; the first search
// builds the index (index_ms).
void BM_OfflineSearch(benchmark::State& state) {
    Fixture& f = fixture();
    std::unique_ptr<TradeWindowBloc> bloc = f.makeBloc();
    bloc->add(BranchChanged{f.offlineBranch(static_cast<int>(state.range(0)))});
    bloc->add(ToggleOfflineMode{true});
    if (!waitUntil([&] { return bloc->state().isOffline; }, 60000)) {
        state.SkipWithError("the offline list did not load");
        return;
    }
    QStringList queries;
    for (int i = 0; i < 16; ++i) {
        queries.append(QString::fromUtf8(kWords[i]));
        queries.append(QString::fromUtf8(kWords[i]) + u' ' + QString::fromUtf8(kWords[(i + 5) % 16]));
        queries.append(QStringLiteral("478000000%1").arg(i * 37));
        queries.append(QString::number(i * 6007));
        queries.append(QStringLiteral("yo'q%1").arg(i));
    }
    QElapsedTimer indexTimer;
    indexTimer.start();
    bloc->add(SearchLocalProduct{queries.first()});  // the index is built once per loaded list
    state.counters["index_ms"] = static_cast<double>(indexTimer.nsecsElapsed()) / 1e6;
    std::vector<double> millis;
    qsizetype next = 0;
    for (auto _ : state) {
        const QString& query = queries[next++ % queries.size()];
        QElapsedTimer timer;
        timer.start();
        bloc->add(SearchLocalProduct{query});
        const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(bloc->state().searchProducts.size());
        millis.push_back(elapsed);
        state.SetIterationTime(elapsed / 1e3);
    }
    std::sort(millis.begin(), millis.end());
    state.counters["p50_ms"] = millis[millis.size() / 2];
    state.counters["p95_ms"] = millis[millis.size() * 95 / 100];
    state.counters["worst_ms"] = millis.back();
    state.counters["products"] = static_cast<double>(bloc->state().offlineProducts.size());
}

void BM_CartEventAt500Lines(benchmark::State& state) {
    Fixture& f = fixture();
    std::unique_ptr<TradeWindowBloc> bloc = f.makeBloc();
    for (int i = 0; i < 500; ++i) {
        ProductForTradeModel product;
        product.productId = QStringLiteral("p%1").arg(i);
        product.name = QStringLiteral("Mahsulot %1").arg(i);
        product.barcode = QString::number(4780000000000LL + i);
        product.salePrice = 1000.0 + i;
        product.amount = 100;
        bloc->add(AddProduct{product, 1.0});
    }
    if (bloc->state().selectedProducts.size() != 500) {
        state.SkipWithError("the cart did not fill");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        bloc->add(UpdateCount{step % 500, 1.0 + (step % 3)});
        benchmark::DoNotOptimize(bloc->state().totalSum());
        ++step;
    }
}

// KAVSAR_BENCH_OFFLINE_PRODUCTS adds a list of that size (1,000,000 takes about 1 GB).
void registerOfflineSearch() {
    auto* search = benchmark::RegisterBenchmark("BM_OfflineSearch", BM_OfflineSearch);
    search->Arg(100000)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);
    bool more = false;
    const int count = qEnvironmentVariableIntValue("KAVSAR_BENCH_OFFLINE_PRODUCTS", &more);
    if (more && count > 0 && count != 100000)
        search->Arg(count);
}

}  // namespace

BENCHMARK(BM_ParseWeightBarcode)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CartEventAt500Lines)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    registerOfflineSearch();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
