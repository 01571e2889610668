// The staff month's work: 1,000 employees × 31 days × 3 records a day (arrival, lunch back,
// a short evening stint) merged into one record a day with the month card's rule and the
// month's totals (BM_MergeMonth, goal under 20 ms); the same volume through the employee
// calendar's rule over JSON maps (BM_CalendarMerge); and the heap that the month's list keeps
// once the answer was read into records (BM_MonthListHeld, goal under 60 MB).

#include "features/attendance/models/day_merge.h"
#include "toolkit/json/json.h"

#include "resident_memory.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <QDateTime>

#include <malloc.h>

namespace {

using namespace kavsar::attendance;

constexpr int kEmployees = 1000;
constexpr int kDays = 31;
constexpr int kRecordsADay = 3;
const QDate kBenchMonth(2026, 3, 1);

qint64 moment(const QDate& day, int minutes) {
    return QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch() + qint64(minutes) * 60000;
}

boost::json::array monthRecordsJson(int employee) {
    boost::json::array records;
    for (int day = 0; day < kDays; ++day) {
        const QDate date = kBenchMonth.addDays(day);
        const int late = (employee + day) % 7 == 0 ? 12 : 0;
        const int spans[kRecordsADay][2] = {{540 + late, 780}, {840, 1080}, {1090, 1120}};
        for (int record = 0; record < kRecordsADay; ++record) {
            const int minutes = spans[record][1] - spans[record][0];
            records.push_back(
                {{"id", toolkit::json::toJsonString(QStringLiteral("r%1-%2-%3").arg(employee).arg(day).arg(record))},
                 {"arrivalTime", moment(date, spans[record][0])},
                 {"leaveTime", moment(date, spans[record][1])},
                 {"minute", minutes},
                 {"totalHours", minutes / 60.0},
                 {"active", false},
                 {"lateMinutes", record == 0 ? late : 0},
                 {"extraMinutes", record == 2 ? 30 : 0},
                 {"earlyLeaveMinutes", 0},
                 {"date", moment(date, 0)},
                 {"description", record == 0 && late ? boost::json::value("Tirbandlik") : nullptr}});
        }
    }
    return records;
}

// The month list's answer as the server sends it.
const std::string& monthAnswer() {
    static const std::string text = [] {
        boost::json::array content;
        for (int employee = 0; employee < kEmployees; ++employee)
            content.push_back({{"userId", toolkit::json::toJsonString(QStringLiteral("user-%1").arg(employee))},
                               {"firstName", "Hodim"},
                               {"lastName", toolkit::json::toJsonString(QString::number(employee))},
                               {"username", toolkit::json::toJsonString(QStringLiteral("hodim%1").arg(employee))},
                               {"year", 2026},
                               {"month", 3},
                               {"workTimes", monthRecordsJson(employee)}});
        return toolkit::json::toText(boost::json::object{{"content", std::move(content)}});
    }();
    return text;
}

QList<UserMonthAttendance> readMonth(const std::string& text) {
    const boost::json::value answer = toolkit::json::parse(text);
    QList<UserMonthAttendance> rows;
    const boost::json::array& content = answer.at("content").as_array();
    rows.reserve(qsizetype(content.size()));
    for (const boost::json::value& item : content)
        rows.append(UserMonthAttendance::fromJson(item));
    return rows;
}

void BM_MergeMonth(benchmark::State& state) {
    const QList<UserMonthAttendance> rows = readMonth(monthAnswer());
    for (auto _ : state) {
        qint64 minutes = 0;
        for (const UserMonthAttendance& row : rows) {
            const MonthSummary summary = summarizeMonth(row.workTimes);
            minutes += summary.totalMinutes;
        }
        benchmark::DoNotOptimize(minutes);
    }
    state.counters["records"] = double(kEmployees * kDays * kRecordsADay);
    state.counters["goal_ms"] = 20;
}

void BM_CalendarMerge(benchmark::State& state) {
    QList<boost::json::array> months;
    for (int employee = 0; employee < kEmployees; ++employee)
        months.append(monthRecordsJson(employee));
    for (auto _ : state) {
        qsizetype days = 0;
        for (const boost::json::array& records : std::as_const(months))
            days += buildCalendarMonth(kBenchMonth.year(), kBenchMonth.month(), records).details.size();
        benchmark::DoNotOptimize(days);
    }
    state.counters["records"] = double(kEmployees * kDays * kRecordsADay);
}

void BM_MonthListHeld(benchmark::State& state) {
    const std::string& text = monthAnswer();
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double before = kavsar::bench::heapBytes();
        state.ResumeTiming();
        const QList<UserMonthAttendance> rows = readMonth(text);
        state.PauseTiming();
        held = kavsar::bench::heapBytes() - before;
        benchmark::DoNotOptimize(rows.constData());
        state.ResumeTiming();
    }
    state.counters["answer_MB"] = double(text.size()) / 1e6;
    state.counters["heap_MB"] = held / 1e6;
    state.counters["goal_MB"] = 60;
}

}  // namespace

BENCHMARK(BM_MergeMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarMerge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthListHeld)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
