// A task's detail carries its attached files inline as Base64, so one answer can be tens of
// megabytes. Goal: a 30 MB task detail read in under 150 ms, at under three times its size in
// memory.
//
// BM_ReadTaskDetail reads the answer's bytes as the client does (parsed into a document, the
// detail record taken out of it) and reports the resident peak while reading against the
// moment before, when the bytes already exist; BM_FetchTaskDetail fetches the same answer from
// the fake server on 127.0.0.1 through the board's service, for the whole way.
//
// BM_TaskBoardOf5000 (and of 500) opens the task board against a fake server on 127.0.0.1
// that ignores the page size asked for and answers every task of the branch, spread over five
// statuses: from the page made to its first card painted (the requests and the answers read
// included), with the longest stall of the event loop until the board settled (goals: first
// paint under 100 ms, no stall over 50 ms).

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/formats/number_format.h"
#include "event_loop_watch.h"
#include "features/tasks/board/task_management_page.h"
#include "features/tasks/board/task_management_service.h"
#include "support/http/client_fixture.h"
#include "toolkit/json/json.h"
#include "resident_memory.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <malloc.h>

#include <cstdio>

namespace {

constexpr qsizetype kDetailBytes = 30 * 1000 * 1000;

// A detail of three goals, two employees and four files whose Base64 makes up the size.
const QByteArray& detailAnswer() {
    static const QByteArray answer = [] {
        QByteArray files;
        const qsizetype perFile = kDetailBytes / 4;
        for (int i = 0; i < 4; ++i) {
            QByteArray bytes(perFile / 4 * 3, char('a' + i));
            files += (i ? "," : "") + QByteArray("{\"fileName\":\"hisobot-") + QByteArray::number(i) +
                     ".pdf\",\"size\":" + QByteArray::number(bytes.size()) + ",\"fileData\":\"" + bytes.toBase64() +
                     "\"}";
        }
        return QByteArray("{\"success\":true,\"message\":\"OK\",\"object\":{\"id\":\"t-1\",\"name\":\"Oylik reja\","
                          "\"description\":\"Savdo rejasi\",\"completionPercent\":41.5,\"completionDetails\":["
                          "{\"type\":\"salesCount\",\"actual\":54,\"target\":120,\"percent\":45.0},"
                          "{\"type\":\"customerCount\",\"actual\":12,\"target\":30,\"percent\":40.0},"
                          "{\"type\":\"salesAmount\",\"actual\":8400000.5,\"target\":15000000,\"percent\":56.0}],"
                          "\"taskPriceList\":[{\"userList\":[{\"photoId\":null},{\"photoId\":\"p-2\"}]}],"
                          "\"importance\":\"HIGH\",\"taskPrice\":500000,\"taskTypeName\":\"Savdo\","
                          "\"taskStatusName\":\"Jarayonda\",\"startDate\":1700000000000,\"deadLine\":1702000000000,"
                          "\"fileDataIdList\":[") +
               files + "],\"contentProductList\":[]}}";
    }();
    return answer;
}

bool resetPeakResident() {
    FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (!refs)
        return false;
    const bool written = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && written;
}

double peakResidentBytes() {
    double peak = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kilobytes = 0;
        while (std::fgets(line, sizeof line, status)) {
            if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
                peak = static_cast<double>(kilobytes) * 1024.0;
        }
        std::fclose(status);
    }
    return peak;
}

void BM_ReadTaskDetail(benchmark::State& state) {
    const QByteArray& bytes = detailAnswer();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double before = kavsar::bench::residentBytes();
        const bool peakKnown = resetPeakResident();
        state.ResumeTiming();
        kavsar::HttpResponse response;
        response.data = toolkit::json::parse(bytes);
        std::optional<kavsar::ServerAnswer> answer(std::in_place, std::move(response));
        boost::json::value detail = answer->takeObject();
        state.PauseTiming();
        peak = std::max(peak, peakKnown ? peakResidentBytes() - before : 0.0);
        benchmark::DoNotOptimize(detail);
        detail = nullptr;
        answer.reset();
        state.ResumeTiming();
    }
    state.counters["answer_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["rss_peak_MB"] = peak / 1e6;
    state.counters["peak_to_size"] = peak / static_cast<double>(bytes.size());
    state.counters["goal_ratio"] = 3;
}

void BM_FetchTaskDetail(benchmark::State& state) {
    kavsar::testing::ClientFixture fixture;
    fixture.signIn();
    fixture.server.on("GET", QStringLiteral("/api/task/t-1"), kavsar::testing::FakeResponse::json(200, detailAnswer()));
    kavsar::tasks::TaskManagementService service(*fixture.client);
    for (auto _ : state) {
        std::optional<boost::json::object> detail = kavsar::testing::runTask(service.getTaskById(QStringLiteral("t-1")));
        if (!detail)
            state.SkipWithError("the detail did not come back");
        benchmark::DoNotOptimize(detail);
    }
}

constexpr int kBoardStatuses = 5;

QByteArray boardStatusesAnswer() {
    static const char* const names[kBoardStatuses] = {"Yangi", "Jarayonda", "Tekshiruvda", "Bajarildi", "Bekor"};
    static const char* const colors[kBoardStatuses] = {"#2196F3", "#FF9800", "#9C27B0", "#43A047", "#E53935"};
    boost::json::array statuses;
    for (int i = 0; i < kBoardStatuses; ++i)
        statuses.push_back(boost::json::object{
            {"id", "s-" + std::to_string(i)}, {"name", names[i]}, {"color", colors[i]}, {"active", true}});
    return toolkit::json::toBytes(boost::json::object{{"success", true}, {"object", std::move(statuses)}});
}

// Flat tasks as the list sends them, in turn over the statuses, some of them part done.
QByteArray boardTasksAnswer(int count) {
    boost::json::value statuses = toolkit::json::parse(boardStatusesAnswer());
    const boost::json::array& statusList = statuses.as_object().at("object").as_array();
    boost::json::array tasks;
    for (int i = 0; i < count; ++i) {
        const boost::json::object& status = statusList.at(std::size_t(i % kBoardStatuses)).as_object();
        boost::json::object task{
            {"id", "t-" + std::to_string(i)},
            {"name", toolkit::json::toJsonString(QStringLiteral("%1-vazifa: vitrinani yangilash va hisobot").arg(i))},
            {"description", "Filialdagi vitrinani yangi mahsulotlar bilan to‘ldirish"},
            {"status", status.at("name")},
            {"statusId", status.at("id")},
            {"statusColor", status.at("color")},
            {"importance", i % 3 ? "MEDIUM" : "HIGH"},
            {"deadLine", 1'760'000'000'000 + qint64(i) * 3'600'000}};
        if (i % 4)
            task["completionPercent"] = double(i % 100) + 0.5;
        tasks.push_back(std::move(task));
    }
    return toolkit::json::toBytes(boost::json::object{{"success", true}, {"object", std::move(tasks)}});
}

// Notes when the first task card is painted.
class FirstCardPaint : public QObject {
public:
    std::optional<qint64> paintedAt;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!paintedAt && event->type() == QEvent::Paint &&
            watched->objectName().startsWith(QLatin1String("taskCard_")))
            paintedAt = clock.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }
};

void openTaskBoard(benchmark::State& state, int count) {
    kavsar::testing::ShellFixture fixture;
    fixture.signIn();
    fixture.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                       {kavsar::testing::branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))});
    kavsar::UserModel admin;
    admin.id = QStringLiteral("u-1");
    admin.role.name = QStringLiteral("admin");
    kavsar::testing::runTask(fixture.userStorage->setUser(admin));
    using kavsar::testing::FakeResponse;
    fixture.server.on("GET", QStringLiteral("/api/task/status/get-by-branchId/b-1"),
                      FakeResponse::json(200, boardStatusesAnswer()));
    fixture.server.on("GET", QStringLiteral("/api/task/type/get-by-branch/b-1"),
                      FakeResponse::json(200, QByteArray(R"({"object":[{"id":"ty-1","name":"Savdo"}]})")));
    fixture.server.on("GET", QStringLiteral("/api/user/get-by-branchId/b-1"),
                      FakeResponse::json(200, QByteArray(R"({"object":[{"id":"u-1","firstName":"Ali"}]})")));
    fixture.server.on("GET", QStringLiteral("/api/task/get-all-flat"),
                      FakeResponse::json(200, boardTasksAnswer(count)));
    double worstStall = 0;
    double worstPaint = 0;
    const kavsar::NumberFormatStore formats(fixture.preferences());
    for (auto _ : state) {
        FirstCardPaint paint;
        qApp->installEventFilter(&paint);
        kavsar::bench::StallWatch stalls;
        stalls.start();
        paint.clock.start();
        kavsar::tasks::TaskManagementPage page(*fixture.client, *fixture.tr, formats, std::nullopt, {});
        page.resize(1400, 800);
        page.show();
        kavsar::bench::runEventsUntil([&] { return paint.paintedAt.has_value(); }, std::chrono::seconds(120));
        // The board settled: a little more time for what the first frame left to do.
        kavsar::bench::runEventsUntil([] { return false; }, std::chrono::milliseconds(200));
        const double stall = stalls.stop();
        qApp->removeEventFilter(&paint);
        if (!paint.paintedAt || page.tasks().size() != count) {
            state.SkipWithError("the board did not show its tasks");
            return;
        }
        const double paintMs = double(*paint.paintedAt) / 1e6;
        state.SetIterationTime(paintMs / 1e3);
        worstStall = std::max(worstStall, stall);
        worstPaint = std::max(worstPaint, paintMs);
    }
    state.counters["longest_stall_ms"] = worstStall;
    state.counters["slowest_first_paint_ms"] = worstPaint;
    state.counters["tasks"] = count;
}

void BM_TaskBoardOf5000(benchmark::State& state) {
    openTaskBoard(state, 5000);
}
void BM_TaskBoardOf500(benchmark::State& state) {
    openTaskBoard(state, 500);
}

}  // namespace

BENCHMARK(BM_TaskBoardOf5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TaskBoardOf500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadTaskDetail)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FetchTaskDetail)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // No request lines among the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
