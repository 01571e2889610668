// The customers of a branch, 10,000 of them as a real workbook, exported and imported the
// way the customer import and export moves them: the export answer read with its download
// progress and written whole into Documents, and the import's multipart upload with its
// upload progress and the answer's progress, against the fake server on 127.0.0.1. A 1 ms
// timer on the same thread measures the longest stall of the event loop while each runs
// (the fake server shares that thread, so its work counts too).

#include "core/api_client/api_client.h"
#include "event_loop_watch.h"
#include "support/demo/demo_server.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"

#include <QDir>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace kavsar;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

constexpr int kCustomers = 10000;

struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<QSettings> preferences;
    std::optional<UserStorage> storage;
    FakeHttpServer server;
    std::optional<ApiClient> client;
    QByteArray workbook;

    Fixture() {
        preferences =
            std::make_shared<QSettings>(dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(preferences, toolkit::protect::DataProtector(dir.filePath(QStringLiteral("protect.key"))));
        storage.emplace(PersistentStorage(preferences));
        QList<CustomerTradeModel> customers;
        customers.reserve(kCustomers);
        for (int i = 0; i < kCustomers; ++i) {
            CustomerTradeModel customer;
            customer.name = QStringLiteral("Mijoz %1 Karimov").arg(i + 1);
            customer.phoneNumber = QStringLiteral("+99890%1").arg(i, 7, 10, QLatin1Char('0'));
            customer.telegram = QStringLiteral("@mijoz%1").arg(i + 1);
            customer.customerGroupName = i % 3 == 0 ? QStringLiteral("Doimiy") : QString();
            customer.debt = (i % 7) * 12500.0;
            customer.dollarDebt = (i % 11) * 2.5;
            customer.description = QStringLiteral("Chilonzor bozori, %1-qator").arg(i % 40 + 1);
            customers.append(customer);
        }
        workbook = demo::customersWorkbook(customers);
        server.listen();
        server.on(
            "GET", QStringLiteral("/api/customer/export/b1"),
            FakeResponse::text(200, workbook, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
        server.on("POST", QStringLiteral("/api/customer/import/b1"),
                  FakeResponse::json(201, QByteArray(R"({"success":true,"message":"10000 ta mijoz import qilindi"})")));
        ApiClientSettings settings;
        settings.http = HttpClientSettings{server.url(QStringLiteral("/api/")), 30s, 30s};
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), server.port()}}, 10s);
        client.emplace(*storage, std::move(settings));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ExportCustomers(benchmark::State& state) {
    Fixture& f = fixture();
    if (f.workbook.isEmpty()) {
        state.SkipWithError("the workbook was not written");
        return;
    }
    const QString path = QDir(f.dir.path()).filePath(QStringLiteral("customers_b1.xlsx"));
    double stall = 0;
    int reports = 0;
    for (auto _ : state) {
        kavsar::bench::StallWatch watch;
        watch.start();
        HttpRequest request = apiRequest("GET", QStringLiteral("customer/export/b1"));
        request.responseType = ResponseType::Bytes;
        request.downloadProgress = [&reports](qint64, qint64) { ++reports; };
        const HttpResponse response = runTask(f.client->http().send(std::move(request)));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(response.raw) != response.raw.size() || !file.commit())
            state.SkipWithError("the export was not written");
        stall = std::max(stall, watch.stop());
    }
    state.counters["max_stall_ms"] = stall;
    state.counters["progress_reports"] = double(reports) / double(state.iterations());
    state.counters["workbook_kb"] = double(f.workbook.size()) / 1024.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * f.workbook.size());
}

void BM_ImportCustomers(benchmark::State& state) {
    Fixture& f = fixture();
    double stall = 0;
    int reports = 0;
    for (auto _ : state) {
        kavsar::bench::StallWatch watch;
        watch.start();
        HttpRequest request = apiRequest(
            "POST", QStringLiteral("customer/import/b1"), {},
            MultipartForm{{"file", QStringLiteral("customers_b1.xlsx"), "application/octet-stream", f.workbook}});
        request.uploadProgress = [&reports](qint64, qint64) { ++reports; };
        request.downloadProgress = [&reports](qint64, qint64) { ++reports; };
        const HttpResponse response = runTask(f.client->http().send(std::move(request)));
        if (response.status != 201)
            state.SkipWithError("the import was refused");
        stall = std::max(stall, watch.stop());
    }
    state.counters["max_stall_ms"] = stall;
    state.counters["progress_reports"] = double(reports) / double(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * f.workbook.size());
}

}  // namespace

BENCHMARK(BM_ExportCustomers)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCustomers)->Iterations(20)->Unit(benchmark::kMillisecond);
