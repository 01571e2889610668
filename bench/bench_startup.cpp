// Cold start of the real program to the first painted frame of the sign-in window, offscreen,
// and its resident memory at that moment. Each repetition starts `kavsar` afresh with an empty
// home folder (so it opens signed out, on the sign-in page) and every outside address on
// 127.0.0.1 as scripts/run sets them; KAVSAR_EXIT_AFTER_FIRST_FRAME=1 makes the program print
// its figures at the first frame and end. The time is measured here, from starting the process
// to reading that line. Goal: median under 150 ms and under 80 MB.
//
//   scripts/bench bench_startup
// The program is the one of the same build (../host/kavsar), or KAVSAR_PROGRAM.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

QString program() {
    const QString given = qEnvironmentVariable("KAVSAR_PROGRAM");
    return given.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../host/kavsar") : given;
}

QProcessEnvironment loopbackEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString loopback = QStringLiteral("http://127.0.0.1:9/");
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KAVSAR_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    environment.insert(QStringLiteral("KAVSAR_LOOPBACK_ONLY"), QStringLiteral("1"));
    environment.insert(QStringLiteral("KAVSAR_API_BASE"), QStringLiteral("https://127.0.0.1:9/api/"));
    environment.insert(QStringLiteral("KAVSAR_PROBE_TARGETS"), QStringLiteral("127.0.0.1:9"));
    for (const char* name : {"CHAT_COMPLETION_BASE", "IDENTITY_PROVIDER_BASE", "TELEGRAM_LOGIN_BASE", "MAP_TILES_BASE",
                             "ADDRESS_SEARCH_BASE", "WEB_SHOP_BASE"}) {
        environment.insert(QStringLiteral("KAVSAR_") + QLatin1String(name), loopback);
    }
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    return environment;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const QRegularExpression line(QStringLiteral("first-frame elapsed-ms=(-?\\d+) rss-kb=(-?\\d+)"));
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess kavsar;
        kavsar.setProcessEnvironment(loopbackEnvironment(home));
        QElapsedTimer clock;
        clock.start();
        kavsar.start(program(), QStringList());
        QRegularExpressionMatch match;
        while (!match.hasMatch() && kavsar.waitForReadyRead(10000)) {
            match = line.match(QString::fromUtf8(kavsar.peek(4096)));
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        kavsar.waitForFinished(10000);
        if (!match.hasMatch() || kavsar.exitCode() != 0) {
            state.SkipWithError("kavsar did not report its first frame");
            break;
        }
        state.SetIterationTime(seconds);
        state.counters["rss_MB"] = match.captured(2).toDouble() / 1024.0;
        state.counters["in_process_ms"] = match.captured(1).toDouble();
    }
}

BENCHMARK(BM_ColdStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
