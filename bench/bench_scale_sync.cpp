// Syncing 5,000 products to the fake scale on 127.0.0.1 (each a PLU write and its read-back,
// without the 120 ms pause the protocol waits between them), against one bare datagram
// exchange on loopback in the same run: a fresh socket, one identify out, its reply in.

#include "features/settings/scales/scale_connection_service.h"
#include "support/http/run_task.h"
#include "support/scale/fake_scale.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

using namespace kavsar;
using namespace kavsar::settings;
using namespace std::chrono_literals;

namespace {

constexpr int kProducts = 5000;

QCoro::Task<void> bareExchange(quint16 port) {
    QUdpSocket socket;
    socket.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress);
    socket.writeDatagram(kavsar::settings::scale_protocol::identifyRequest(), QHostAddress::LocalHost, port);
    while (!socket.hasPendingDatagrams()) {
        auto arrival = qCoro(&socket, &QUdpSocket::readyRead, 1000ms);
        co_await std::move(arrival);
    }
    socket.receiveDatagram();
}

QCoro::Task<void> syncProducts(ScaleConnectionService& service, quint16 port) {
    for (int i = 1; i <= kProducts; ++i) {
        auto writing = service.writeProduct(QStringLiteral("127.0.0.1"), i, QStringLiteral("Mahsulot %1").arg(i), i,
                                            port, 1000 + i);
        co_await std::move(writing);
    }
}

void BM_SyncAgainstBareExchange(benchmark::State& state) {
    testing::FakeScale scale;
    ScaleTimings timings;
    timings.readBackPause = 0ms;
    ScaleConnectionService service(QStringLiteral("1234"), timings);
    double perProductUs = 0;
    double bareUs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kProducts; ++i)
            testing::runTask(bareExchange(scale.port()));
        bareUs += double(clock.nsecsElapsed()) / 1000.0 / kProducts;
        clock.restart();
        testing::runTask(syncProducts(service, scale.port()), 600000);
        perProductUs += double(clock.nsecsElapsed()) / 1000.0 / kProducts;
        if (scale.slots().size() != kProducts)
            state.SkipWithError("not every product reached the scale");
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["per_product_us"] = perProductUs / runs;
    state.counters["bare_exchange_us"] = bareUs / runs;
    state.counters["ratio"] = perProductUs / bareUs;
}

}  // namespace

BENCHMARK(BM_SyncAgainstBareExchange)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
