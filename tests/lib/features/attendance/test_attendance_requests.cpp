// The attendance pages' requests against the fake server on 127.0.0.1: what each asks (path,
// query in order, bearer token), what it takes from the answer, and how it fails.

#include "attendance_fixture.h"

#include "core/repositories/failure_words.h"
#include "features/attendance/models/attendance_ranking_model.h"
#include "features/attendance/models/work_time_model.h"
#include "features/attendance/service/attendance_requests.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QTest>

Q_DECLARE_METATYPE(kavsar::attendance::WorkTimeResponse)
Q_DECLARE_METATYPE(kavsar::attendance::AttendanceRankingDto)
Q_DECLARE_METATYPE(kavsar::attendance::UserMonthAttendance)

using namespace kavsar;
using namespace kavsar::attendance;
using namespace kavsar::testing;

namespace {

template <typename T>
QString failureOf(QCoro::Task<T> task, const Tr& tr) {
    try {
        runTask(std::move(task));
    } catch (const std::exception&) {
        return shownReason(std::current_exception(), tr);
    }
    return QStringLiteral("(no failure)");
}

template <typename Record, typename Change>
Record attendanceRecord(Change change) {
    Record record;
    change(record);
    return record;
}

const QString kMonthRoute = QStringLiteral("/api/workTime/attendance/month/users");
const QString kRankingRoute = QStringLiteral("/api/workTime/attendance/ranking");

}  // namespace

class TestAttendanceRequests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<AttendanceFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void monthQuery_data() {
        QTest::addColumn<QString>("branch");  // "(none)" for none
        QTest::addColumn<QString>("search");  // "(none)" for none
        QTest::addColumn<QByteArray>("target");
        const QByteArray base =
            "/api/workTime/attendance/month/users?businessId=biz-1&year=2026&month=3&page=2&size=10";
        QTest::newRow("all branches, no search") << "(none)"
                                                 << "(none)" << base;
        QTest::newRow("a branch and a search, trimmed") << "br-1"
                                                        << "  ali " << base + "&branchId=br-1&search=ali";
        QTest::newRow("an empty branch id is no branch") << ""
                                                         << "(none)" << base;
        QTest::newRow("a search of spaces is no search") << "(none)"
                                                         << "   " << base;
        QTest::newRow("a search with a separator stays one value") << "(none)"
                                                                   << "a&b" << base + "&search=a%26b";
    }

    void monthQuery() {
        QFETCH(QString, branch);
        QFETCH(QString, search);
        QFETCH(QByteArray, target);
        m_fixture->server().on("GET", kMonthRoute, FakeResponse::json(200, monthPage(1)));
        month::WorkTimeService service(*m_fixture->shell.client);
        const auto optionalOf = [](const QString& text) {
            return text == u"(none)" ? std::nullopt : std::optional<QString>(text);
        };
        const QList<UserMonthAttendance> rows = runTask(service.getUsersAttendanceByMonth(
            QStringLiteral("biz-1"), 2026, 3, 2, optionalOf(branch), optionalOf(search)));
        QCOMPARE(rows.size(), qsizetype(1));
        const RecordedRequest sent = m_fixture->server().lastRequest();
        QCOMPARE(sent.target, target);
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
    }

    // What a page puts after its own phrase: the server's words or the status, a plain word for
    // an answer that is none, never the body.
    void failures_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("text");
        const QByteArray json = "application/json";
        const QByteArray html = "<html><body><h1>502 Bad Gateway</h1></body></html>";
        const QByteArray trace =
            R"({"timestamp":"2026-03-09T10:00:00","status":500,"error":"Internal Server Error",)"
            R"j("trace":"java.lang.NullPointerException\n\tat uz.WorkTime.rank(WorkTime.java:7)"})j";
        const QString noServer = QStringLiteral("Server bilan aloqa yo‘q");
        QTest::newRow("month refused") << 0 << 404 << QByteArray("{\"m\":1}") << json << "404";
        QTest::newRow("month refused with the real answer's body") << 0 << 403 << monthPage(2) << json << "403";
        QTest::newRow("month refused in the server's words")
            << 0 << 400 << QByteArray(R"({"success":false,"message":"Oy noto‘g‘ri"})") << json << "Oy noto‘g‘ri";
        QTest::newRow("month answer not a map") << 0 << 200 << QByteArray("[]") << json << noServer;
        QTest::newRow("month as a proxy's page") << 0 << 200 << html << QByteArray("text/html") << noServer;
        QTest::newRow("month with a stack trace") << 0 << 500 << trace << json << "500";
        QTest::newRow("branches refused") << 1 << 403 << QByteArray("{}") << json << "403";
        QTest::newRow("branches without a list") << 1 << 200 << QByteArray("{\"object\":5}") << json << noServer;
        QTest::newRow("branches as a proxy's page")
            << 1 << 502 << html << QByteArray("text/html") << "server o‘z vaqtida javob bermadi, qayta urinib ko‘ring";
        QTest::newRow("ranking refused") << 2 << 404 << QByteArray("\"yo'q\"") << json << "404";
        QTest::newRow("ranking with a stack trace") << 2 << 400 << trace << json << "400";
        QTest::newRow("ranking as a proxy's page") << 2 << 200 << html << QByteArray("text/html") << noServer;
        QTest::newRow("ranking branches with success false")
            << 3 << 200 << QByteArray("{\"success\":\"true\",\"object\":[]}") << json << "200";
        QTest::newRow("lateness rules refused")
            << 4 << 400 << QByteArray("{}") << json << "Ma’lumotlarni yuklashda xatolik";
        QTest::newRow("roles with success false")
            << 5 << 200 << QByteArray("{\"success\":false,\"object\":[]}") << json << "Lavozimlarni olishda xatolik";
    }

    void failures() {
        QFETCH(int, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, text);
        m_fixture->server().route("*", Match::Prefix, QStringLiteral("/api/"),
                                  FakeResponse::text(status, body, contentType));
        ApiClient& client = *m_fixture->shell.client;
        const Tr& tr = *m_fixture->shell.tr;
        month::WorkTimeService monthly(client);
        ranking::WorkTimeService ranked(client);
        LatenessService lateness(client);
        const QString biz = QStringLiteral("biz-1");
        QString failure;
        switch (operation) {
        case 0:
            failure = failureOf(monthly.getUsersAttendanceByMonth(biz, 2026, 3, 0, std::nullopt, std::nullopt), tr);
            break;
        case 1:
            failure = failureOf(monthly.getBranches(biz), tr);
            break;
        case 2:
            failure = failureOf(ranked.getAttendanceRanking(biz, 2026, 3, std::nullopt), tr);
            break;
        case 3:
            failure = failureOf(ranked.getBranches(), tr);
            break;
        case 4:
            failure = failureOf(lateness.getAll(biz), tr);
            break;
        default:
            failure = failureOf(lateness.fetchRoleList(biz), tr);
            break;
        }
        QCOMPARE(failure, text);
    }

    void noTokenSendsNothing() {
        m_fixture->shell.signOut();
        ApiClient& client = *m_fixture->shell.client;
        const Tr& tr = *m_fixture->shell.tr;
        month::WorkTimeService monthly(client);
        ranking::WorkTimeService ranked(client);
        const QString expected = QStringLiteral("Token topilmadi");
        QCOMPARE(failureOf(monthly.getBranches(QStringLiteral("biz-1")), tr), expected);
        QCOMPARE(failureOf(monthly.getUsersAttendanceByMonth(QStringLiteral("biz-1"), 2026, 3, 0, {}, {}), tr),
                 expected);
        QCOMPARE(failureOf(ranked.getAttendanceRanking(QStringLiteral("biz-1"), 2026, 3, {}), tr), expected);
        QCOMPARE(failureOf(ranked.getBranches(), tr), expected);
        // The calendar's month is nothing to show without one.
        QVERIFY(!runTask(fetchEmployeeMonth(client, QStringLiteral("emp-1"), 2026, 3)));
        QCOMPARE(m_fixture->server().requestCount(), 0);
    }

    void branchListsInBothShapes_data() {
        QTest::addColumn<QByteArray>("body");
        const boost::json::array list{{{"id", "br-1"}, {"name", "Markaziy"}},
                                      {{"id", 7}, {"name", "odd"}},
                                      {{"id", "br-2"}, {"name", "Chilonzor"}}};
        QTest::newRow("a bare list") << toolkit::json::toBytes(list);
        QTest::newRow("the list under object") << attendanceEnvelope(list);
    }

    void branchListsInBothShapes() {
        QFETCH(QByteArray, body);
        m_fixture->server().on("GET", QStringLiteral("/api/branch/get-by-business/biz-1"),
                               FakeResponse::json(200, body));
        month::WorkTimeService service(*m_fixture->shell.client);
        const QList<BranchModel> branches = runTask(service.getBranches(QStringLiteral("biz-1")));
        // A branch that cannot be read is left out; the others stay.
        QStringList names;
        for (const BranchModel& branch : branches)
            names << branch.name;
        QCOMPARE(names, (QStringList{QStringLiteral("Markaziy"), QStringLiteral("Chilonzor")}));
    }

    void rankingQueryAndForgivingRows() {
        const QByteArray answer = toolkit::json::toBytes(boost::json::object{
            {"mostLate",
             boost::json::array{{{"firstName", "Ali"}, {"workDays", 3.0}, {"lateDays", "2"}, {"onTimePercent", 87.54}},
                                {{"firstName", 5}, {"workDays", "uch"}, {"onTimePercent", "ko'p"}}}},
            {"mostOnTime", nullptr}});
        m_fixture->server().on("GET", kRankingRoute, FakeResponse::json(200, answer));
        ranking::WorkTimeService service(*m_fixture->shell.client);
        const AttendanceRankingResponseModel model =
            runTask(service.getAttendanceRanking(QStringLiteral("biz-1"), 2025, 12, QString()));
        QCOMPARE(m_fixture->server().lastRequest().target,
                 QByteArray("/api/workTime/attendance/ranking?businessId=biz-1&year=2025&month=12"));
        QCOMPARE(model.mostLate.size(), qsizetype(2));
        QCOMPARE(model.mostLate[0].workDays, qint64(3));
        QCOMPARE(model.mostLate[0].lateDays, qint64(2));
        QCOMPARE(model.mostLate[0].onTimePercent, 87.54);
        // Odd values read as defaults instead of hiding the whole ranking.
        QCOMPARE(model.mostLate[1].firstName, QString());
        QCOMPARE(model.mostLate[1].workDays, qint64(0));
        QCOMPARE(model.mostLate[1].onTimePercent, 0.0);
        QVERIFY(model.mostOnTime.isEmpty());
        runTask(service.getAttendanceRanking(QStringLiteral("biz-1"), 2025, 12, QStringLiteral("br 1")));
        QCOMPARE(m_fixture->server().lastRequest().target,
                 QByteArray("/api/workTime/attendance/ranking?businessId=biz-1&year=2025&month=12&branchId=br%201"));
    }

    // A day's record takes any value for its texts in their text form, any number for its
    // counts and times (a fraction cut off) or a number written as text, and only a boolean
    // for its flag; what it cannot read is the field's default.
    void workTimeOddValues_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<WorkTimeResponse>("expected");
        QTest::newRow("every field in another kind")
            << QByteArray(
                   "{\"id\":12,\"arrivalTime\":1.7e12,\"leaveTime\":\" 1700000000000\",\"minute\":\"45\","
                   "\"active\":\"true\",\"lateMinutes\":5.9,\"extraMinutes\":-2.5,\"earlyLeaveMinutes\":true,"
                   "\"date\":null,\"description\":7}")
            << attendanceRecord<WorkTimeResponse>([](WorkTimeResponse& r) {
                   r.id = QStringLiteral("12");
                   r.arrivalTime = 1700000000000;
                   r.leaveTime = 1700000000000;
                   r.minute = 45;
                   r.lateMinutes = 5;
                   r.extraMinutes = -2;
                   r.description = QStringLiteral("7");
               });
        QTest::newRow("lists and objects as their JSON text")
            << QByteArray("{\"id\":{\"a\":1},\"description\":[1,2],\"minute\":[1]}")
            << attendanceRecord<WorkTimeResponse>([](WorkTimeResponse& r) {
                   r.id = QStringLiteral("{\"a\":1}");
                   r.description = QStringLiteral("[1,2]");
               });
        QTest::newRow("nulls") << QByteArray("{\"id\":null,\"arrivalTime\":null,\"active\":null,\"description\":null}")
                               << WorkTimeResponse{};
        QTest::newRow("beyond a whole number")
            << QByteArray("{\"minute\":1e30,\"leaveTime\":18446744073709551615,\"date\":\"12.5\"}")
            << WorkTimeResponse{};
        QTest::newRow("an open day") << QByteArray("{\"active\":true,\"date\":1741132800000}")
                                     << attendanceRecord<WorkTimeResponse>([](WorkTimeResponse& r) {
                                            r.active = true;
                                            r.date = 1741132800000;
                                        });
    }
    void workTimeOddValues() {
        QFETCH(QByteArray, json);
        QFETCH(WorkTimeResponse, expected);
        QCOMPARE(WorkTimeResponse::fromJson(toolkit::json::parse(json)), expected);
    }

    // A ranking row's names take only text; its ids take any value in its text form, its
    // counts any number or a number written as text, its share only a finite number.
    void rankingRowOddValues_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<AttendanceRankingDto>("expected");
        QTest::newRow("numbers where texts belong")
            << QByteArray("{\"userId\":5,\"firstName\":5,\"lastName\":true,\"username\":7,\"photoId\":[1]}")
            << attendanceRecord<AttendanceRankingDto>([](AttendanceRankingDto& r) {
                   r.userId = QStringLiteral("5");
                   r.photoId = QStringLiteral("[1]");
               });
        QTest::newRow("names as text") << QByteArray(
                                              "{\"firstName\":\"Ali\",\"lastName\":\"Valiyev\",\"username\":\"ali\"}")
                                       << attendanceRecord<AttendanceRankingDto>([](AttendanceRankingDto& r) {
                                              r.firstName = QStringLiteral("Ali");
                                              r.lastName = QStringLiteral("Valiyev");
                                              r.username = QStringLiteral("ali");
                                          });
        QTest::newRow("every count under its own key")
            << QByteArray(
                   "{\"workDays\":1,\"lateDays\":2.5,\"earlyLeaveDays\":\"3\",\"totalLateMinutes\":4,"
                   "\"totalEarlyLeaveMinutes\":5,\"totalExtraMinutes\":-6,\"onTimeDays\":7,\"onTimePercent\":8}")
            << attendanceRecord<AttendanceRankingDto>([](AttendanceRankingDto& r) {
                   r.workDays = 1;
                   r.lateDays = 2;
                   r.earlyLeaveDays = 3;
                   r.totalLateMinutes = 4;
                   r.totalEarlyLeaveMinutes = 5;
                   r.totalExtraMinutes = -6;
                   r.onTimeDays = 7;
                   r.onTimePercent = 8.0;
               });
        QTest::newRow("a share beyond a double, a null count")
            << QByteArray("{\"onTimePercent\":1e400,\"onTimeDays\":null}") << AttendanceRankingDto{};
        QTest::newRow("a share as text") << QByteArray("{\"onTimePercent\":\"87.5\"}") << AttendanceRankingDto{};
        QTest::newRow("a list, not a row") << QByteArray("[{\"firstName\":\"Ali\"}]") << AttendanceRankingDto{};
    }
    void rankingRowOddValues() {
        QFETCH(QByteArray, json);
        QFETCH(AttendanceRankingDto, expected);
        QCOMPARE(AttendanceRankingDto::fromJson(toolkit::json::parse(json)), expected);
    }

    // An employee's month: its names take only text like a ranking row's, its ids any value in
    // its text form, its year and month only a whole number.
    void monthOddValues_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<UserMonthAttendance>("expected");
        UserMonthAttendance odd;
        odd.userId = QStringLiteral("5");
        odd.photoId = QStringLiteral("[1]");
        QTest::newRow("numbers where texts belong, texts where numbers belong")
            << QByteArray(
                   "{\"userId\":5,\"firstName\":5,\"lastName\":true,\"username\":7,\"photoId\":[1],"
                   "\"year\":\"2025\",\"month\":3.0}")
            << odd;
        UserMonthAttendance named;
        named.firstName = QStringLiteral("Ali");
        named.lastName = QStringLiteral("Valiyev");
        named.username = QStringLiteral("ali");
        named.year = 2025;
        named.month = 3;
        QTest::newRow("names as text, a whole year and month")
            << QByteArray(
                   "{\"firstName\":\"Ali\",\"lastName\":\"Valiyev\",\"username\":\"ali\",\"year\":2025,"
                   "\"month\":3}")
            << named;
        QTest::newRow("nulls") << QByteArray("{\"userId\":null,\"firstName\":null,\"username\":null,\"year\":null}")
                               << UserMonthAttendance{};
        QTest::newRow("a list, not a month") << QByteArray("[{\"firstName\":\"Ali\"}]") << UserMonthAttendance{};
    }
    void monthOddValues() {
        QFETCH(QByteArray, json);
        QFETCH(UserMonthAttendance, expected);
        QCOMPARE(UserMonthAttendance::fromJson(toolkit::json::parse(json)), expected);
    }

    void employeeMonth_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("records");  // -1: no update
        QTest::newRow("the month's records")
            << 200
            << attendanceEnvelope(boost::json::object{{"attendance", boost::json::array{{{"date", 1}}, {{"date", 2}}}}})
            << 2;
        QTest::newRow("refused") << 404 << QByteArray("{}") << -1;
        QTest::newRow("server failure") << 500 << QByteArray("{}") << -1;
        QTest::newRow("object not a map") << 200 << attendanceEnvelope(boost::json::array{}) << -1;
        QTest::newRow("attendance not a list")
            << 200 << attendanceEnvelope(boost::json::object{{"attendance", "none"}}) << -1;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << -1;
    }

    void employeeMonth() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, records);
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/workTime/oneuser/"),
                                  FakeResponse::json(status, body));
        const std::optional<boost::json::array> read =
            runTask(fetchEmployeeMonth(*m_fixture->shell.client, QStringLiteral("emp/1"), 2026, 3));
        QCOMPARE(read ? int(read->size()) : -1, records);
        const RecordedRequest sent = m_fixture->server().lastRequest();
        // The id is data: it stays inside its one segment.
        QCOMPARE(sent.target, QByteArray("/api/workTime/oneuser/emp%2F1?year=2026&month=3"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void latenessRuleAsSent() {
        m_fixture->server().on("POST", QStringLiteral("/api/lateness-setting"),
                               FakeResponse::json(200, QByteArray("{}")));
        m_fixture->server().on("DELETE", QStringLiteral("/api/lateness-setting/r%2F1"),
                               FakeResponse::json(404, QByteArray("{}")));
        LatenessService service(*m_fixture->shell.client);
        LatenessRuleUpload rule;
        rule.businessId = QStringLiteral("biz-1");
        rule.branchId = QStringLiteral("br-1");
        rule.roleId = QStringLiteral("role-1");
        rule.minute = 10;
        rule.score = 2.0;
        QVERIFY(runTask(service.add(rule)));
        QCOMPARE(m_fixture->server().lastRequest().body,
                 QByteArray("{\"businessId\":\"biz-1\",\"branchId\":\"br-1\",\"roleId\":\"role-1\",\"minute\":10,"
                            "\"score\":2.0,\"name\":\"\",\"description\":\"Kechikish balli\"}"));
        QVERIFY(!runTask(service.remove(QStringLiteral("r/1"))));
    }

    void branchCodes() {
        FakeHttpServer& server = m_fixture->server();
        server.on("GET", QStringLiteral("/api/branches/br-1/qrcodes"),
                  FakeResponse::json(200, QByteArray("{\"checkInQrCode\":\"IN-1\",\"checkOutQrCode\":null}")));
        server.on("GET", QStringLiteral("/api/branches/br-2/qrcodes"), FakeResponse::json(404, QByteArray("{}")));
        const QList<BranchQrCodes> codes = runTask(fetchBranchQrCodes(
            *m_fixture->shell.client, {branch(QStringLiteral("br-1"), QStringLiteral("Markaziy")),
                                       branch(QStringLiteral("br-2"), QStringLiteral("Chilonzor"))}));
        QCOMPARE(codes.size(), qsizetype(1));
        QCOMPARE(codes[0].qrCheckIn, QStringLiteral("IN-1"));
        QCOMPARE(codes[0].qrCheckInText, QStringLiteral("IN-1"));
        QCOMPARE(codes[0].qrCheckOut, QString());
        QCOMPARE(codes[0].qrCheckOutText, QStringLiteral("br-1|check-out"));
        server.on("GET", QStringLiteral("/api/branches/br-1/qrcodes"), FakeResponse::json(200, QByteArray("[1]")));
        QVERIFY(failureOf(fetchBranchQrCodes(*m_fixture->shell.client, {branch(QStringLiteral("br-1"), {})}),
                          *m_fixture->shell.tr) != QStringLiteral("(no failure)"));
    }

private:
    std::unique_ptr<AttendanceFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestAttendanceRequests)
#include "test_attendance_requests.moc"
