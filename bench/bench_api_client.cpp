// One request through the whole client chain (probe, failure hook, timing, token and log
// steps) against the fake server on 127.0.0.1, a 10 MB product-list answer read into
// records by the branch's offline list operation, and the same answer read as JSON with the
// log at its default level against with it off.

#include "product_fixture.h"

#include "core/api_client/api_client.h"
#include "core/records/business/business_model.h"
#include "core/repositories/trade_repository.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace kavsar;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<QSettings> preferences;
    std::optional<UserStorage> storage;
    FakeHttpServer server;
    std::optional<ApiClient> client;

    Fixture() {
        preferences =
            std::make_shared<QSettings>(dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(preferences, toolkit::protect::DataProtector(dir.filePath(QStringLiteral("protect.key"))));
        storage.emplace(PersistentStorage(preferences));
        server.listen();
        server.route("GET", Match::Exact, QStringLiteral("/api/business/b1"),
                     FakeResponse::json(200, QByteArray(R"({"success":true,"message":"ok","object":)"
                                                        R"({"id":"b1","name":"Do'kon","editDays":3,"active":true}})")));
        const std::string products = bench::productArrayJson(10 * 1024 * 1024);
        QByteArray answer = QByteArrayLiteral(R"({"success":true,"message":"ok","object":)");
        answer.append(products.data(), static_cast<qsizetype>(products.size()));
        answer.append('}');
        server.route("GET", Match::Exact, QStringLiteral("/api/product/get-all-offline/br1"),
                     FakeResponse::json(200, answer));
        answerBytes = answer.size();

        ApiClientSettings settings;
        settings.http = HttpClientSettings{server.url(QStringLiteral("/api/")), 30s, 30s};
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), server.port()}}, 10s);
        client.emplace(*storage, std::move(settings));
    }

    qsizetype answerBytes = 0;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void BM_RequestThroughChain(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<double> micros;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const BusinessModel business =
            runTask(f.client->fetchObject<BusinessModel>(apiRequest("GET", QStringLiteral("business/b1"))));
        benchmark::DoNotOptimize(business.id);
        const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1000.0;
        micros.push_back(elapsed);
        state.SetIterationTime(elapsed / 1e6);
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p95_us"] = micros[micros.size() * 95 / 100];
}

void BM_OfflineProductList(benchmark::State& state) {
    Fixture& f = fixture();
    TradeRepository trades(*f.client);
    for (auto _ : state) {
        const QList<ProductForTradeModel> products = runTask(trades.getAllProductsByBranch(QStringLiteral("br1")));
        if (products.isEmpty())
            state.SkipWithError("the product list came back empty");
        benchmark::DoNotOptimize(products.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * f.answerBytes);
}

// What the other benchmarks run under: nothing printed.
const QString kQuietRules = QStringLiteral("*.debug=false\n*.info=false");
const QString kAllOffRules = QStringLiteral("*.debug=false\n*.info=false\n*.warning=false");

// Alternately with every category off and at the program's default level (no rules), in the
// same run and on the same warm connection; "ratio" is the default level's time over the
// silent one's.
void BM_LargeAnswerLogging(benchmark::State& state) {
    Fixture& f = fixture();
    double silentSeconds = 0;
    double defaultSeconds = 0;
    bool defaultFirst = false;
    for (auto _ : state) {
        for (const bool atDefault : {defaultFirst, !defaultFirst}) {
            QLoggingCategory::setFilterRules(atDefault ? QString() : kAllOffRules);
            QElapsedTimer timer;
            timer.start();
            const HttpResponse response = runTask(f.client->http().get(QStringLiteral("product/get-all-offline/br1")));
            if (!response.data.is_object())
                state.SkipWithError("the answer was not read as JSON");
            benchmark::DoNotOptimize(response.data);
            (atDefault ? defaultSeconds : silentSeconds) += static_cast<double>(timer.nsecsElapsed()) / 1e9;
        }
        defaultFirst = !defaultFirst;
    }
    QLoggingCategory::setFilterRules(kQuietRules);
    const auto runs = static_cast<double>(state.iterations());
    state.counters["off_ms"] = silentSeconds / runs * 1000.0;
    state.counters["default_ms"] = defaultSeconds / runs * 1000.0;
    state.counters["ratio"] = defaultSeconds / silentSeconds;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * f.answerBytes);
}

}  // namespace

BENCHMARK(BM_RequestThroughChain)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineProductList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeAnswerLogging)->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Only the logging benchmark measures the console.
    QLoggingCategory::setFilterRules(kQuietRules);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
