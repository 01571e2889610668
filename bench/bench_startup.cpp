// Cold start of the real program to the first painted frame of the sign-in window, offscreen,
// and its resident memory at that moment, side by side with a bare Qt Widgets window holding
// one label (bare_window), started the same way in the same repetition. Each repetition starts
// the bare window, then `kavsar` afresh with an empty home folder (so it opens signed out, on
// the sign-in page) and every outside address on 127.0.0.1 as scripts/run sets them;
// KAVSAR_EXIT_AFTER_FIRST_FRAME=1 makes the program print its figures at the first frame and
// end. The times are measured here, from starting the process to reading that line. The
// benchmark's time is the program's; the counters give the bare window's time and the ratio.
// Guard: the median ratio over the repetitions stays at most 1.8 (the last repetition reports
// an error when it does not); the start itself is some tens of milliseconds, and under 80 MB.
//
// The second benchmark starts it the same way with a session stored in the home folder, as the
// program keeps one, so that it goes straight to the home page: the features library loads
// before the first frame, which is then the home page's (its loads fail at once on 127.0.0.1:9).
// The web engine is not loaded then: it comes with the first page that shows a web page.
//
//   scripts/bench bench_startup
// The programs are the ones of the same build (../host/kavsar and ./bare_window), or
// KAVSAR_PROGRAM for the first.

#include "core/api_client/token_storage/custom_token_storage.h"
#include "core/storage/persistent_storage.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

QString program() {
    const QString given = qEnvironmentVariable("KAVSAR_PROGRAM");
    return given.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../host/kavsar") : given;
}

QString bareWindow() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window");
}

struct FirstFrame {
    double seconds = 0;
    QRegularExpressionMatch figures;
};

// Starts `path` and waits for its first-frame line; none when it gave none or failed.
std::optional<FirstFrame> startToFirstFrame(const QString& path, const QProcessEnvironment& environment,
                                            const QRegularExpression& line) {
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(path, QStringList());
    FirstFrame frame;
    while (!frame.figures.hasMatch() && process.waitForReadyRead(10000)) {
        frame.figures = line.match(QString::fromUtf8(process.peek(4096)));
    }
    frame.seconds = clock.nsecsElapsed() / 1e9;
    process.waitForFinished(10000);
    if (!frame.figures.hasMatch() || process.exitCode() != 0) {
        return std::nullopt;
    }
    return frame;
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
                             "ADDRESS_SEARCH_BASE", "WEB_SHOP_BASE", "GOOGLE_MAPS_BASE", "YANDEX_MAPS_BASE",
                             "TELEGRAM_WEB_BASE", "VIDEO_PLAYER_BASE"}) {
        environment.insert(QStringLiteral("KAVSAR_") + QLatin1String(name), loopback);
    }
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    return environment;
}

// Keeps a session in `home` as the program keeps one (the bearer token, protected by the key
// in the same home), so that a start there opens signed in.
void storeSession(const QTemporaryDir& home) {
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    kavsar::CustomTokenStorage storage(kavsar::PersistentStorage(kavsar::PersistentStorage::openPreferencesStore()),
                                       toolkit::protect::DataProtector());
    kavsar::AccessToken token;
    token.accessToken = QStringLiteral("bench-access-token");
    token.tokenType = QStringLiteral("Bearer");
    QCoro::waitFor(storage.write(token));
}

void BM_SignedInStartToHomePage(benchmark::State& state) {
    const QRegularExpression kavsarLine(
        QStringLiteral("first-frame elapsed-ms=(-?\\d+) rss-kb=(-?\\d+) pages=(\\S+)\\n"));
    for (auto _ : state) {
        QTemporaryDir home;
        storeSession(home);
        const std::optional<FirstFrame> kavsar = startToFirstFrame(program(), loopbackEnvironment(home), kavsarLine);
        if (!kavsar) {
            state.SkipWithError("kavsar did not report its first frame");
            break;
        }
        if (kavsar->figures.captured(3).contains(QStringLiteral("login"))) {
            state.SkipWithError("the stored session was not taken: the sign-in page was painted");
            break;
        }
        state.SetIterationTime(kavsar->seconds);
        state.counters["rss_MB"] = kavsar->figures.captured(2).toDouble() / 1024.0;
        state.counters["in_process_ms"] = kavsar->figures.captured(1).toDouble();
    }
}

constexpr int kRepetitions = 15;
constexpr double kLargestRatio = 1.8;

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    // Every repetition's ratio, for the guard on their median once all have run.
    static std::vector<double> ratios;
    const QRegularExpression kavsarLine(QStringLiteral("first-frame elapsed-ms=(-?\\d+) rss-kb=(-?\\d+)"));
    const QRegularExpression bareLine(QStringLiteral("first-frame rss-kb=(-?\\d+)"));
    for (auto _ : state) {
        QTemporaryDir home;
        const QProcessEnvironment environment = loopbackEnvironment(home);
        const std::optional<FirstFrame> bare = startToFirstFrame(bareWindow(), environment, bareLine);
        const std::optional<FirstFrame> kavsar = startToFirstFrame(program(), environment, kavsarLine);
        if (!bare || !kavsar) {
            state.SkipWithError(bare ? "kavsar did not report its first frame"
                                     : "the bare window did not report its first frame");
            break;
        }
        state.SetIterationTime(kavsar->seconds);
        state.counters["rss_MB"] = kavsar->figures.captured(2).toDouble() / 1024.0;
        state.counters["in_process_ms"] = kavsar->figures.captured(1).toDouble();
        state.counters["bare_window_ms"] = bare->seconds * 1000.0;
        state.counters["bare_rss_MB"] = bare->figures.captured(1).toDouble() / 1024.0;
        state.counters["ratio_to_bare"] = kavsar->seconds / bare->seconds;
        ratios.push_back(kavsar->seconds / bare->seconds);
    }
    if (ratios.size() == kRepetitions) {
        std::vector<double> sorted = ratios;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        static std::string above;
        above = QStringLiteral("the median cold start took %1 times the bare window's, above %2")
                    .arg(median, 0, 'f', 2)
                    .arg(kLargestRatio)
                    .toStdString();
        if (median > kLargestRatio)
            state.SkipWithError(above.c_str());
    }
}

BENCHMARK(BM_ColdStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_SignedInStartToHomePage)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Where the program keeps its preferences and key, so that storeSession writes them there.
    QCoreApplication::setApplicationName(QStringLiteral("kavsar"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
