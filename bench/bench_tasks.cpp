// A task's detail carries its attached files inline as Base64, so one answer can be tens of
// megabytes. Goal: a 30 MB task detail read in under 150 ms, at under three times its size in
// memory.
//
// BM_ReadTaskDetail reads the answer's bytes as the client does (parsed into a document, the
// detail record taken out of it) and reports the resident peak while reading against the
// moment before, when the bytes already exist; BM_FetchTaskDetail fetches the same answer from
// the fake server on 127.0.0.1 through the board's service, for the whole way.

#include "core/api_client/api_client.h"
#include "features/tasks/board/task_management_service.h"
#include "support/http/client_fixture.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QByteArray>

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

double residentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * 4096.0;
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
        const double before = residentBytes();
        const bool peakKnown = resetPeakResident();
        state.ResumeTiming();
        boost::json::value answer = toolkit::json::parse(bytes);
        std::optional<boost::json::object> detail = kavsar::tasks::takeTaskDetail(answer);
        state.PauseTiming();
        peak = std::max(peak, peakKnown ? peakResidentBytes() - before : 0.0);
        benchmark::DoNotOptimize(detail);
        detail.reset();
        answer = nullptr;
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

}  // namespace

BENCHMARK(BM_ReadTaskDetail)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FetchTaskDetail)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
