// A working day of pages: the whole program offscreen against the demo server (signed in as the
// owner through the real sign-in page) opens every page of the page walk by its route, as the
// menus do (the router's go), one after another:
// - BM_PageDaySession: in one session, the tabs piling up as a user's do;
// - BM_PageDayTabsClosed: the same, every other tab closed by its close button before the next
//   page.
// Per page, from the go: its first paint (the first paint of the new page or a widget in it),
// its data shown (the first turn of the event loop after which no request of the program was
// outstanding until the page fell quiet, and not before its first paint) and the longest stall
// of the event loop until the page fell quiet (as the page walk waits for it: no new request
// for a while). Each run prints the distribution and its ten slowest pages, compares the
// medians of its first 30 navigations with those of its last 30 (first paint, data shown,
// stall), and gives the growth of the live widgets, objects and main-thread timers per
// navigation (what a slower end of the day would come from; with the tabs closed, what is
// left of the tabs' own cost). Goals (reported, not
// asserted): the last 30 within 10 % of the first 30; first paint p95 under 50 ms, data shown
// p95 under 100 ms, no stall over 50 ms.
//
//   scripts/bench bench_page_day --benchmark_repetitions=3
// KAVSAR_DAY_PAGES=N walks only the first N pages (the suite's smoke run);
// KAVSAR_DAY_MATCH=<regular expression> only the pages whose route it finds (to profile a few);
// KAVSAR_DAY_TRACE=1 prints every turn of the event loop over 20 ms with its page and its start and
// end on the monotonic clock, which `perf record -k CLOCK_MONOTONIC` stamps its samples with, so
// that `perf report --time START,END` shows what that one turn did.

#include "day_probes.h"
#include "event_loop_watch.h"
#include "quiet_gui_main.h"
#include "support/demo/demo_program.h"
#include "support/demo/page_walk.h"

#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <utility>
#include <vector>

using namespace kavsar;
using namespace std::chrono_literals;

namespace {

// The program, started and signed in once per process: its REST client is set up once.
struct Day {
    demo::DemoProgram program;
    QStringList paths;
    QString failure;

    Day() {
        // Counts the objects nobody parents too: a page may leave those behind.
        bench::ObjectCensus::instance().install();
        if (!program.start() || !program.signIn(QStringLiteral("owner"), QStringLiteral("owner123"))) {
            failure = QStringLiteral("the program did not start or sign in");
            return;
        }
        bench::runLikeTheEventLoop([this] { return program.router().currentLocation() == u"/a"; }, 10s);
        if (program.router().currentLocation() != u"/a") {
            failure = QStringLiteral("the sign-in did not reach home");
            return;
        }
        // The program's start asks for its request log; the figures want none of it.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        demo::walk::waitUntilQuiet(program.server());
        paths = demo::walk::signedInPaths(program);
        if (const int limit = qEnvironmentVariableIntValue("KAVSAR_DAY_PAGES"); limit > 0)
            paths = paths.mid(0, limit);
        if (const QString match = qEnvironmentVariable("KAVSAR_DAY_MATCH"); !match.isEmpty())
            paths = paths.filter(QRegularExpression(match));
    }
};

std::unique_ptr<Day> g_day;

Day& day() {
    if (!g_day) {
        g_day = std::make_unique<Day>();
        bench::endBeforeTheApplication([] { g_day.reset(); });
    }
    return *g_day;
}

// The desktop tabs' close buttons, but the active tab's.
QList<QAbstractButton*> inactiveTabCloses(QWidget& window) {
    QList<QAbstractButton*> closes;
    for (QWidget* chip : window.findChildren<QWidget*>(QStringLiteral("desktopTab"))) {
        if (chip->property("active").toBool())
            continue;
        if (auto* close = chip->findChild<QAbstractButton*>(QStringLiteral("desktopTabClose")))
            closes << close;
    }
    return closes;
}

qsizetype tabCount(QWidget& window) {
    return window.findChildren<QWidget*>(QStringLiteral("desktopTab")).size();
}

// Closes every tab but the active one, as a user does with each chip's close button.
void closeOtherTabs(QWidget& window) {
    const qsizetype before = tabCount(window);
    const QList<QAbstractButton*> closes = inactiveTabCloses(window);
    for (QAbstractButton* close : closes)
        close->click();
    bench::runLikeTheEventLoop([&] { return tabCount(window) <= before - closes.size(); }, 5s);
}

// The long turns of one page's navigation, printed as they end (KAVSAR_DAY_TRACE).
class TurnTrace {
public:
    explicit TurnTrace(const QString& path) : m_path(path) {}

    // A turn ended now (and the next began).
    void tick() {
        if (!enabled())
            return;
        const qint64 now = monotonicNs();
        if (now - m_last > kLongTurnNs) {
            std::printf("TRACE %s %lld.%09lld %lld.%09lld %.1f ms\n", qPrintable(m_path), m_last / kSecondNs,
                        m_last % kSecondNs, now / kSecondNs, now % kSecondNs, double(now - m_last) / 1e6);
        }
        m_last = now;
    }

private:
    static constexpr qint64 kSecondNs = 1000000000;
    static constexpr qint64 kLongTurnNs = 20000000;

    static bool enabled() {
        static const bool on = qEnvironmentVariableIsSet("KAVSAR_DAY_TRACE");
        return on;
    }
    static qint64 monotonicNs() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return qint64(now.tv_sec) * kSecondNs + now.tv_nsec;
    }

    QString m_path;
    qint64 m_last = monotonicNs();
};

// Notes the first paint of the page that takes the place of `before`.
class NewPagePaint : public QObject {
public:
    NewPagePaint(toolkit::router::Router& router, QWidget* before) : m_router(router), m_before(before) {
        qApp->installEventFilter(this);
    }
    ~NewPagePaint() override { qApp->removeEventFilter(this); }

    std::optional<qint64> paintedAt;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!paintedAt && event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget* page = m_router.currentPage();
            auto* widget = static_cast<QWidget*>(watched);
            if (page && page != m_before && (widget == page || page->isAncestorOf(widget)))
                paintedAt = clock.nsecsElapsed();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    toolkit::router::Router& m_router;
    QPointer<QWidget> m_before;
};

struct PageFigures {
    QString path;
    double paintMs = 0;
    double shownMs = 0;
    double stallMs = 0;
    bool painted = false;
    bool settled = false;  // no request outstanding when it fell quiet
    qsizetype widgets = 0;
    qsizetype objects = 0;
    qsizetype timers = 0;
};

PageFigures openPage(Day& d, bench::RequestWatch& requests, const QString& path) {
    toolkit::router::Router& router = d.program.router();
    PageFigures figures;
    figures.path = path;
    NewPagePaint paint(router, router.currentPage());
    std::optional<qint64> shownAt;
    std::optional<qint64> finishedSeen = requests.lastFinished();
    TurnTrace trace(path);
    bench::StallWatch stalls([&] {
        trace.tick();
        if (requests.outstanding() > 0) {
            shownAt.reset();
        } else if (!shownAt || requests.lastFinished() != finishedSeen) {
            shownAt = paint.clock.nsecsElapsed();
            finishedSeen = requests.lastFinished();
        }
    });
    stalls.start();
    trace.tick();
    paint.clock.start();
    router.go(path);
    // Quiet as the page walk means it (no new request for walk::quietMs()), and no request
    // outstanding; waited for here without the walk's own wait, whose sleeps between turns of
    // the event loop the stall watch would count as stalls.
    demo::DemoServer& server = d.program.server();
    qsizetype seen = server.http().requestCount();
    QElapsedTimer quiet;
    quiet.start();
    bench::runLikeTheEventLoop(
        [&] {
            const qsizetype now = server.http().requestCount();
            if (now != seen || requests.outstanding() > 0) {
                seen = now;
                quiet.restart();
            }
            return paint.paintedAt.has_value() && quiet.elapsed() >= demo::walk::quietMs();
        },
        std::chrono::milliseconds(10 * demo::walk::quietMs()));
    figures.stallMs = stalls.stop();
    figures.painted = paint.paintedAt.has_value();
    figures.settled = requests.outstanding() == 0;
    figures.paintMs = figures.painted ? double(*paint.paintedAt) / 1e6 : 0;
    figures.shownMs = std::max(figures.paintMs, shownAt ? double(*shownAt) / 1e6 : 0.0);
    demo::walk::rejectOpenDialogs();
    demo::walk::clearNotices();
    figures.widgets = QApplication::allWidgets().size();
    figures.objects = bench::ObjectCensus::instance().objects();
    figures.timers = bench::ObjectCensus::instance().mainThreadTimers();
    return figures;
}

std::vector<double> column(const std::vector<PageFigures>& pages, double PageFigures::*field, bool settledOnly) {
    std::vector<double> values;
    for (const PageFigures& page : pages) {
        if (page.painted && (!settledOnly || page.settled))
            values.push_back(page.*field);
    }
    return values;
}

void report(benchmark::State& state, const char* mode, const std::vector<PageFigures>& pages) {
    const std::vector<double> paints = column(pages, &PageFigures::paintMs, false);
    const std::vector<double> shown = column(pages, &PageFigures::shownMs, true);
    std::vector<double> stalls;
    for (const PageFigures& page : pages)
        stalls.push_back(page.stallMs);
    int unpainted = 0;
    int unsettled = 0;
    int overStall = 0;
    int overPaint = 0;
    int overShown = 0;
    for (const PageFigures& page : pages) {
        unpainted += page.painted ? 0 : 1;
        unsettled += page.settled ? 0 : 1;
        overStall += page.stallMs > 50 ? 1 : 0;
        overPaint += page.painted && page.paintMs > 50 ? 1 : 0;
        overShown += page.settled && page.shownMs > 100 ? 1 : 0;
    }
    state.counters["pages"] = double(pages.size());
    state.counters["paint_p50_ms"] = bench::median(paints);
    state.counters["paint_p95_ms"] = bench::percentile(paints, 0.95);
    state.counters["shown_p50_ms"] = bench::median(shown);
    state.counters["shown_p95_ms"] = bench::percentile(shown, 0.95);
    state.counters["stall_p50_ms"] = bench::median(stalls);
    state.counters["stall_p95_ms"] = bench::percentile(stalls, 0.95);
    state.counters["stall_max_ms"] = bench::percentile(stalls, 1.0);
    state.counters["pages_stall_over_50ms"] = overStall;
    state.counters["unpainted"] = unpainted;
    state.counters["unsettled"] = unsettled;

    std::printf(
        "\n%s: %zu pages; first paint p50 %.1f p95 %.1f ms (%d over 50 ms, %d never painted); "
        "data shown p50 %.1f p95 %.1f ms (%d over 100 ms, %d with a request still outstanding); "
        "stall p50 %.1f p95 %.1f max %.1f ms (%d over 50 ms)\n",
        mode, pages.size(), bench::median(paints), bench::percentile(paints, 0.95), overPaint, unpainted,
        bench::median(shown), bench::percentile(shown, 0.95), overShown, unsettled, bench::median(stalls),
        bench::percentile(stalls, 0.95), bench::percentile(stalls, 1.0), overStall);
    if (!pages.empty()) {
        const std::size_t window = std::min<std::size_t>(30, pages.size());
        const auto firstAndLast = [&](double PageFigures::*field) {
            std::vector<double> first;
            std::vector<double> last;
            for (std::size_t i = 0; i < window; ++i) {
                first.push_back(pages[i].*field);
                last.push_back(pages[pages.size() - window + i].*field);
            }
            return std::pair{bench::median(first), bench::median(last)};
        };
        const auto ratio = [](const std::pair<double, double>& medians) {
            return medians.first > 0 ? medians.second / medians.first : 0.0;
        };
        const std::pair<double, double> paint = firstAndLast(&PageFigures::paintMs);
        const std::pair<double, double> shownMedians = firstAndLast(&PageFigures::shownMs);
        const std::pair<double, double> stall = firstAndLast(&PageFigures::stallMs);
        std::vector<double> index;
        std::vector<double> widgets;
        std::vector<double> objects;
        std::vector<double> timers;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            index.push_back(double(i));
            widgets.push_back(double(pages[i].widgets));
            objects.push_back(double(pages[i].objects));
            timers.push_back(double(pages[i].timers));
        }
        const double growth = bench::slope(index, widgets);
        const double objectGrowth = bench::slope(index, objects);
        const double timerGrowth = bench::slope(index, timers);
        state.counters["first30_paint_median_ms"] = paint.first;
        state.counters["last30_paint_median_ms"] = paint.second;
        state.counters["first30_shown_median_ms"] = shownMedians.first;
        state.counters["last30_shown_median_ms"] = shownMedians.second;
        state.counters["first30_stall_median_ms"] = stall.first;
        state.counters["last30_stall_median_ms"] = stall.second;
        state.counters["last30_over_first30_paint"] = ratio(paint);
        state.counters["last30_over_first30_shown"] = ratio(shownMedians);
        state.counters["last30_over_first30_stall"] = ratio(stall);
        state.counters["widgets_per_navigation"] = growth;
        state.counters["objects_per_navigation"] = objectGrowth;
        state.counters["timers_per_navigation"] = timerGrowth;
        std::printf(
            "  medians of navigations 1-%zu against %zu-%zu: first paint %.1f / %.1f ms (ratio %.2f), "
            "data shown %.1f / %.1f ms (ratio %.2f), stall %.1f / %.1f ms (ratio %.2f)\n",
            window, pages.size() - window + 1, pages.size(), paint.first, paint.second, ratio(paint),
            shownMedians.first, shownMedians.second, ratio(shownMedians), stall.first, stall.second, ratio(stall));
        std::printf("  widgets %lld after the first page, %lld after the last, %.1f a navigation\n",
                    static_cast<long long>(pages.front().widgets), static_cast<long long>(pages.back().widgets),
                    growth);
        std::printf(
            "  objects %lld after the first page, %lld after the last, %.1f a navigation; "
            "main-thread timers %lld and %lld, %.2f a navigation\n",
            static_cast<long long>(pages.front().objects), static_cast<long long>(pages.back().objects), objectGrowth,
            static_cast<long long>(pages.front().timers), static_cast<long long>(pages.back().timers), timerGrowth);
    }
    if (!pages.empty())
        state.counters["widgets_at_the_end"] = double(pages.back().widgets);
    for (const PageFigures& page : pages) {
        if (!page.painted)
            std::printf("  never painted: %s\n", qPrintable(page.path));
    }
    for (const PageFigures& page : pages) {
        if (page.stallMs > 50)
            std::printf("  stall over 50 ms: %s %.1f ms\n", qPrintable(page.path), page.stallMs);
    }
    std::vector<const PageFigures*> slowest;
    for (const PageFigures& page : pages)
        slowest.push_back(&page);
    std::sort(slowest.begin(), slowest.end(), [](const PageFigures* a, const PageFigures* b) {
        return std::max(a->shownMs, a->stallMs) > std::max(b->shownMs, b->stallMs);
    });
    slowest.resize(std::min<std::size_t>(10, slowest.size()));
    std::printf("  the ten slowest (by data shown or stall): first paint / data shown / longest stall, ms\n");
    for (const PageFigures* page : slowest) {
        std::printf("    %-48s %8.1f %8.1f %8.1f%s%s\n", qPrintable(page->path), page->paintMs, page->shownMs,
                    page->stallMs, page->painted ? "" : "  (never painted)",
                    page->settled ? "" : "  (a request still outstanding)");
    }
    std::fflush(stdout);
}

void walkTheDay(benchmark::State& state, bool closeTabs) {
    Day& d = day();
    if (!d.failure.isEmpty()) {
        state.SkipWithError(qPrintable(d.failure));
        return;
    }
    QWidget& window = *d.program.app().window();
    for (auto _ : state) {
        // Each run starts on home with its one tab, as a day does.
        d.program.router().go(QStringLiteral("/a"));
        demo::walk::waitUntilQuiet(d.program.server());
        closeOtherTabs(window);
        bench::RequestWatch requests;
        std::vector<PageFigures> pages;
        for (const QString& path : std::as_const(d.paths)) {
            pages.push_back(openPage(d, requests, path));
            if (closeTabs)
                closeOtherTabs(window);
        }
        state.counters["tabs_at_the_end"] = double(tabCount(window));
        report(state, closeTabs ? "tabs closed between pages" : "one session", pages);
    }
}

void BM_PageDaySession(benchmark::State& state) {
    walkTheDay(state, false);
}
BENCHMARK(BM_PageDaySession)->Iterations(1)->Unit(benchmark::kSecond);

void BM_PageDayTabsClosed(benchmark::State& state) {
    walkTheDay(state, true);
}
BENCHMARK(BM_PageDayTabsClosed)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
