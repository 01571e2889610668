// Price tags and the printer transport: drawing and rastering 100 price tags, and a 1 MB
// job through the transport against a plain socket writing the same bytes to the same
// loopback sink in the same run.

#include "core/formats/number_format.h"
#include "core/printer/printer_transport.h"
#include "features/price_tags/price_tag_card.h"
#include "features/price_tags/price_tag_raster.h"
#include "support/http/run_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

using namespace kavsar;
using namespace kavsar::price_tags;

namespace {

// A network printer on 127.0.0.1 in a thread of its own that reads and drops every byte, so
// a blocking writer on the main thread cannot stall it.
class LoopbackSink : public QThread {
public:
    LoopbackSink() {
        start();
        while (m_port.load() == 0)
            QThread::msleep(1);
    }
    ~LoopbackSink() override {
        quit();
        wait();
    }

    quint16 port() const { return m_port.load(); }
    qint64 received() const { return m_received.load(); }

protected:
    void run() override {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { m_received += socket->readAll().size(); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    m_received += socket->readAll().size();
                    socket->deleteLater();
                });
            }
        });
        m_port = server.serverPort();
        exec();
    }

private:
    std::atomic<quint16> m_port{0};
    std::atomic<qint64> m_received{0};
};

void waitForSink(const LoopbackSink& sink, qint64 total) {
    while (sink.received() < total)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

void BM_PriceTags100(benchmark::State& state) {
    std::vector<PriceTagContent> tags;
    for (int i = 0; i < 100; ++i)
        tags.push_back({QStringLiteral("Mahsulot %1 sut 1 litr").arg(i), 12000.0 + i * 250,
                        QString::number(4780000000000LL + i)});
    const PriceTagSettings settings;
    const AppNumberFormatter amounts;
    qint64 bytes = 0;
    for (auto _ : state) {
        for (const PriceTagContent& tag : tags) {
            const QByteArray job = buildEscPosFromImage(renderPriceTag(tag, settings, amounts), settings.widthMm);
            bytes += job.size();
            benchmark::DoNotOptimize(job.data());
        }
    }
    state.counters["bytes_per_tag"] = double(bytes) / (double(state.iterations()) * 100);
}

// Alternately, so both see the same machine: the transport's whole job (connection, write,
// close, the printer's turn) and a plain socket's, each until the sink has every byte.
void BM_TransportAgainstPlainSocket(benchmark::State& state) {
    LoopbackSink sink;
    const QByteArray job(1024 * 1024, '\x5a');
    kavsar::PrinterSettings settings;
    settings.connectionType = kavsar::ConnectionType::network;
    settings.printerIp = QStringLiteral("127.0.0.1");
    settings.printerPort = sink.port();
    double transportSeconds = 0;
    double socketSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 total = sink.received() + job.size();
        clock.start();
        testing::runTask(kavsar::printBytes(job, settings));
        waitForSink(sink, total);
        const double transport = clock.nsecsElapsed() / 1e9;

        total = sink.received() + job.size();
        clock.restart();
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), sink.port());
        socket.waitForConnected(3000);
        socket.write(job);
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(30000)) {
        }
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(30000);
        waitForSink(sink, total);
        const double plain = clock.nsecsElapsed() / 1e9;

        state.SetIterationTime(transport);
        transportSeconds += transport;
        socketSeconds += plain;
    }
    const double megabytes = double(job.size()) * double(state.iterations()) / 1e6;
    state.counters["transport_MBps"] = megabytes / transportSeconds;
    state.counters["socket_MBps"] = megabytes / socketSeconds;
    state.counters["ratio"] = socketSeconds / transportSeconds;
}

}  // namespace

BENCHMARK(BM_PriceTags100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransportAgainstPlainSocket)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
