// The lesson catalogue of 50 video lessons: the time to list them (the answer read and the 50
// cards laid out) and to play through every card in turn on the real web engine against an
// embed page on 127.0.0.1, with at most two players alive at once, and the resident memory
// the list adds at its largest.

#include "support/http/client_fixture.h"

#include "features/learning/lessons/lesson_card.h"
#include "features/learning/lessons/lesson_list_tab.h"
#include "kit/web/video_player.h"
#include "resident_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>

using namespace kavsar;
using namespace kavsar::learning;

namespace {

constexpr int kLessons = 50;

QByteArray lessonsAnswer() {
    QByteArray items;
    for (int i = 0; i < kLessons; ++i) {
        if (!items.isEmpty())
            items += ',';
        items += QStringLiteral("{\"id\":\"l%1\",\"name\":\"Dars %1\",\"link\":\"https://youtu.be/%2\","
                                "\"view\":1,\"description\":\"Kassa va mijozlar bilan ishlash\",\"roleId\":\"r1\","
                                "\"roleName\":\"Sotuvchi\"}")
                     .arg(i)
                     .arg(QStringLiteral("bench%1").arg(i, 6, 10, QLatin1Char('0')))
                     .toUtf8();
    }
    return "{\"success\":true,\"object\":[" + items + "]}";
}

void waitFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_FiftyLessonsListedAndPlayed(benchmark::State& state) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    testing::ShellFixture shell;
    shell.signIn();
    shell.server.route("GET", testing::Match::Prefix, QStringLiteral("/api/lesson/by-business/"),
                       testing::FakeResponse::json(200, lessonsAnswer()));
    shell.server.route("GET", testing::Match::Prefix, QStringLiteral("/video/embed/"),
                       testing::FakeResponse::text(200, "<!doctype html><html><body>video</body></html>",
                                                   "text/html; charset=utf-8"));
    const VideoPlayerMaker makePlayer = webVideoPlayerMaker(shell.server.url(QStringLiteral("/video/")));
    double listed = 0;
    double played = 0;
    double added = 0;
    int mostAlive = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = kavsar::bench::residentBytes();
        double peak = before;
        QElapsedTimer clock;
        clock.start();
        auto tab = std::make_unique<LessonListTab>(*shell.tr, *shell.client, QStringLiteral("b1"), makePlayer);
        tab->resize(1280, 720);
        tab->show();
        while (tab->cards().size() < kLessons)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
        listed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        for (LessonCard* card : tab->cards()) {
            card->play();
            waitFor(60);
            mostAlive = std::max(mostAlive, tab->players().alive());
            peak = std::max(peak, kavsar::bench::residentBytes());
        }
        played = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        added = peak - before;
        benchmark::DoNotOptimize(tab->cards().size());
        tab.reset();
        waitFor(200);
    }
    state.counters["listed_ms"] = listed;
    state.counters["played_through_ms"] = played;
    state.counters["most_players_alive"] = mostAlive;
    state.counters["resident_added_MB"] = added / (1024.0 * 1024.0);
}
BENCHMARK(BM_FiftyLessonsListedAndPlayed)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
