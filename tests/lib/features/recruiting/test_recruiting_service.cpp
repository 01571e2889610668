#include "recruiting_fixture.h"
#include "support/main/test_main.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/http_types.h"
#include "features/recruiting/service/recruiting_api_service.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(kavsar::recruiting::RecruitingVacancyDto)
Q_DECLARE_METATYPE(kavsar::recruiting::RecruitingBotSettingsDto)
Q_DECLARE_METATYPE(kavsar::recruiting::RecruitingApplicationDto)

using namespace kavsar;
using namespace kavsar::recruiting;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

using RecruitingCall = std::function<QCoro::Task<void>(RecruitingApiService&)>;

struct RecruitingOperation {
    QByteArray method;
    QString path;
    RecruitingCall call;
};

QMap<QString, RecruitingOperation> recruitingOperations() {
    RecruitingVacancyDto vacancy;
    vacancy.businessId = QStringLiteral("biz-1");
    vacancy.roleName = QStringLiteral("Sotuvchi");
    RecruitingStatusDto status;
    status.id = QStringLiteral("st-1");
    return {
        {QStringLiteral("getVacancies"),
         {"GET", QStringLiteral("/api/recruiting/vacancy/business/biz-1"),
          [](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.getVacancies(QStringLiteral("biz-1"));
              co_await call;
          }}},
        {QStringLiteral("saveVacancy"),
         {"POST", QStringLiteral("/api/recruiting/vacancy"),
          [vacancy](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.saveVacancy(vacancy);
              co_await call;
          }}},
        {QStringLiteral("deleteVacancy"),
         {"DELETE", QStringLiteral("/api/recruiting/vacancy/v-1"),
          [](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.deleteVacancy(QStringLiteral("v-1"));
              co_await call;
          }}},
        {QStringLiteral("aiGenerateQuestions"),
         {"POST", QStringLiteral("/api/recruiting/vacancy/ai-generate"),
          [](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.aiGenerateQuestions(QStringLiteral("Kassir"), {QStringLiteral("Tajriba?")});
              co_await call;
          }}},
        {QStringLiteral("searchAiCandidates"),
         {"POST", QStringLiteral("/api/recruiting/vacancy/v-1/ai-candidates/search"),
          [](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.searchAiCandidates(QStringLiteral("v-1"));
              co_await call;
          }}},
        {QStringLiteral("getStatuses"),
         {"GET", QStringLiteral("/api/recruiting/status/business/biz-1"),
          [](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.getStatuses(QStringLiteral("biz-1"));
              co_await call;
          }}},
        {QStringLiteral("createStatus"),
         {"POST", QStringLiteral("/api/recruiting/status"),
          [status](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.createStatus(status);
              co_await call;
          }}},
        {QStringLiteral("updateStatus"),
         {"PUT", QStringLiteral("/api/recruiting/status/st-1"),
          [status](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.updateStatus(QStringLiteral("st-1"), status);
              co_await call;
          }}},
        {QStringLiteral("deleteStatus"),
         {"DELETE", QStringLiteral("/api/recruiting/status/st-1"),
          [](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.deleteStatus(QStringLiteral("st-1"));
              co_await call;
          }}},
        {QStringLiteral("changeStatusBig"),
         {"PUT", QStringLiteral("/api/recruiting/status/change-big/st-1"),
          [](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.changeStatusBig(QStringLiteral("st-1"));
              co_await call;
          }}},
        {QStringLiteral("getApplicationsPage"),
         {"GET", QStringLiteral("/api/recruiting/application/page"),
          [](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.getApplicationsPage(QStringLiteral("biz-1"), 0);
              co_await call;
          }}},
        {QStringLiteral("changeApplicationStatus"),
         {"PUT", QStringLiteral("/api/recruiting/application/a-1/status/st-1"),
          [](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.changeApplicationStatus(QStringLiteral("a-1"), QStringLiteral("st-1"));
              co_await call;
          }}},
        {QStringLiteral("changeApplicationStatusWithDetails"),
         {"PUT", QStringLiteral("/api/recruiting/application/a-1/status-with-details"),
          [](RecruitingApiService& s) -> QCoro::Task<void> {
              RecruitingApplicationStatusChangeReq change;
              change.statusId = QStringLiteral("st-1");
              auto call = s.changeApplicationStatusWithDetails(QStringLiteral("a-1"), change);
              co_await call;
          }}},
        {QStringLiteral("getSettings"),
         {"GET", QStringLiteral("/api/recruiting/settings/biz-1"),
          [](RecruitingApiService& s) -> QCoro::Task<void> {
              auto call = s.getSettings(QStringLiteral("biz-1"));
              co_await call;
          }}},
        {QStringLiteral("saveSettings"),
         {"POST", QStringLiteral("/api/recruiting/settings"),
          [](RecruitingApiService& s) -> QCoro::Task<void> {
              RecruitingBotSettingsDto settings;
              settings.businessId = QStringLiteral("biz-1");
              auto call = s.saveSettings(settings);
              co_await call;
          }}},
    };
}

// The text a caught failure shows, or "ok".
QString recruitingOutcome(const std::function<void()>& run) {
    try {
        run();
        return QStringLiteral("ok");
    } catch (const std::exception& error) {
        return recruitingErrorText(error);
    }
}

boost::json::value recruitingJson(const char* text) {
    return toolkit::json::parse(std::string_view(text));
}

template <typename Record, typename Change>
Record recruitingRecord(Change change) {
    Record record;
    change(record);
    return record;
}

const char* const kRecruitingApplication =
    "{\"id\":7,\"fullName\":\"Aziza\",\"matchPercent\":84,\"statusId\":\"st-1\","
    "\"resumeJson\":{\"candidate\":{\"name\":\"Aziza\"},\"overall_match_percent\":84.5},"
    "\"createdAt\":[2025,3,1,14,30,5,250000000],\"inviteDateTime\":\"2025-03-07T09:05:00\","
    "\"photoAttachmentId\":\"p-1\"}";

}  // namespace

// The recruiting client against the fake server: what each operation sends, which answers it
// takes, the texts of its failures, and the records read from odd answers.
class TestRecruitingService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        qputenv("TZ", "UTC");
        m_fixture = std::make_unique<testing::ClientFixture>();
    }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-rec"));
    }

    void everyOperationReachesItsPathWithTheToken_data() {
        QTest::addColumn<QString>("operation");
        for (const QString& name : recruitingOperations().keys())
            QTest::newRow(name.toUtf8().constData()) << name;
    }
    void everyOperationReachesItsPathWithTheToken() {
        QFETCH(QString, operation);
        const RecruitingOperation op = recruitingOperations().value(operation);
        m_fixture->server.on(op.method, op.path,
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{}}")));
        RecruitingApiService service(*m_fixture->client);
        recruitingOutcome([&] { runTask(op.call(service)); });
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(1));
        const testing::RecordedRequest request = m_fixture->server.lastRequest();
        QCOMPARE(request.method, op.method);
        QCOMPARE(request.path, op.path);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-rec"));
    }

    void withoutATokenNothingIsSent_data() { everyOperationReachesItsPathWithTheToken_data(); }
    void withoutATokenNothingIsSent() {
        QFETCH(QString, operation);
        m_fixture->signOut();
        RecruitingApiService service(*m_fixture->client);
        const RecruitingOperation op = recruitingOperations().value(operation);
        QCOMPARE(recruitingOutcome([&] { runTask(op.call(service)); }), QStringLiteral("Token topilmadi"));
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(0));
    }

    void answersAndTheirFailures_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("outcome");
        const QByteArray ok("{\"success\":true,\"object\":[]}");
        QTest::newRow("vacancies 404") << "getVacancies" << FakeResponse::json(404, ok)
                                       << "Vakansiyalarni olishda xatolik: 404";
        QTest::newRow("a 201 is no save") << "saveVacancy" << FakeResponse::json(201, QByteArray("{\"success\":true}"))
                                          << "Vakansiyani saqlashda xatolik: 201";
        QTest::newRow("refusal without a message")
            << "getStatuses" << FakeResponse::json(200, QByteArray("{\"success\":false}")) << "Server xatoligi";
        QTest::newRow("refusal with a message")
            << "createStatus" << FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Band\"}"))
            << "Band";
        QTest::newRow("the text false is no refusal")
            << "changeStatusBig" << FakeResponse::json(200, QByteArray("{\"success\":\"false\"}")) << "ok";
        QTest::newRow("a message without success is no refusal")
            << "deleteStatus" << FakeResponse::json(200, QByteArray("{\"message\":\"done\"}")) << "ok";
        QTest::newRow("delete answered 204 empty") << "deleteVacancy" << FakeResponse::empty(204) << "ok";
        // A proxy's page with 200 stored nothing: no status was created.
        QTest::newRow("a proxy's page is no created status")
            << "createStatus" << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
            << "Server bilan aloqa yo‘q";
        QTest::newRow("delete refused by the server with words")
            << "deleteVacancy"
            << FakeResponse::json(500, QByteArray("{\"message\":\"NOMZODLAR bor, O‘CHIRIB BO‘LMAYDI\"}"))
            << "NOMZODLAR bor, O‘CHIRIB BO‘LMAYDI";
        QTest::newRow("delete answered 400")
            << "deleteVacancy" << FakeResponse::json(400, QByteArray("{}")) << "Vakansiyani o‘chirishda xatolik: 400";
        // The reader's own words ("object: expected array ...") are for the log, not the page.
        QTest::newRow("a list where an object belongs fails the vacancy list")
            << "getVacancies" << FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{}}"))
            << "Nomaʼlum xatolik";
        QTest::newRow("status 400 of a plain move")
            << "changeApplicationStatus" << FakeResponse::json(400, QByteArray("{}"))
            << "Nomzod statusini o‘zgartirishda xatolik: 400";
    }
    void answersAndTheirFailures() {
        QFETCH(QString, operation);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, outcome);
        const RecruitingOperation op = recruitingOperations().value(operation);
        m_fixture->server.on(op.method, op.path, answer);
        RecruitingApiService service(*m_fixture->client);
        QCOMPARE(recruitingOutcome([&] { runTask(op.call(service)); }), outcome);
    }

    void vacancyListShapes_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("roleNames");
        QTest::newRow("object null") << QByteArray("{\"success\":true,\"object\":null}") << QStringList();
        QTest::newRow("a bare list") << QByteArray("[{\"businessId\":\"b\",\"roleName\":\"Kassir\"}]")
                                     << QStringList{QStringLiteral("Kassir")};
        QTest::newRow("odd fields show defaults")
            << QByteArray(
                   "{\"object\":[{\"roleName\":5,\"requiredCount\":\"x\",\"active\":\"no\"},7,"
                   "{\"roleName\":\"Oshpaz\"}]}")
            << QStringList{QString(), QStringLiteral("Oshpaz")};
    }
    void vacancyListShapes() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, roleNames);
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/vacancy/business/biz-1"),
                             FakeResponse::json(200, answer));
        RecruitingApiService service(*m_fixture->client);
        const QList<RecruitingVacancyDto> vacancies = runTask(service.getVacancies(QStringLiteral("biz-1")));
        QStringList seen;
        for (const RecruitingVacancyDto& vacancy : vacancies) {
            seen.append(vacancy.roleName);
            QVERIFY(vacancy.active);
            QVERIFY(!vacancy.requiredCount);
        }
        QCOMPARE(seen, roleNames);
    }

    // A vacancy takes only text for its texts, only a whole number for its count, only a
    // boolean for its flag and the texts and numbers of its list; anything else is the default.
    void vacancyOddValues_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<RecruitingVacancyDto>("expected");
        QTest::newRow("texts") << QByteArray(
                                      "{\"id\":\"v-1\",\"businessId\":\"b-1\",\"roleId\":\"r-1\","
                                      "\"roleName\":\"Kassir\",\"aiPrompt\":\"p\"}")
                               << recruitingRecord<RecruitingVacancyDto>([](RecruitingVacancyDto& v) {
                                      v.id = QStringLiteral("v-1");
                                      v.businessId = QStringLiteral("b-1");
                                      v.roleId = QStringLiteral("r-1");
                                      v.roleName = QStringLiteral("Kassir");
                                      v.aiPrompt = QStringLiteral("p");
                                  });
        QTest::newRow("numbers, flags and lists where texts belong")
            << QByteArray("{\"id\":5,\"businessId\":7,\"roleId\":true,\"roleName\":[\"x\"],\"aiPrompt\":{}}")
            << RecruitingVacancyDto{};
        QTest::newRow("a whole count") << QByteArray("{\"requiredCount\":3}")
                                       << recruitingRecord<RecruitingVacancyDto>(
                                              [](RecruitingVacancyDto& v) { v.requiredCount = 3; });
        QTest::newRow("a count as a real, a null flag")
            << QByteArray("{\"requiredCount\":3.0,\"active\":null}") << RecruitingVacancyDto{};
        QTest::newRow("a count as text") << QByteArray("{\"requiredCount\":\"3\"}") << RecruitingVacancyDto{};
        QTest::newRow("a flag") << QByteArray("{\"active\":false}")
                                << recruitingRecord<RecruitingVacancyDto>(
                                       [](RecruitingVacancyDto& v) { v.active = false; });
        QTest::newRow("a flag as text") << QByteArray("{\"active\":\"false\"}") << RecruitingVacancyDto{};
        QTest::newRow("questions of every kind")
            << QByteArray("{\"questions\":[\"Yoshingiz?\",2,null,true,2.5]}")
            << recruitingRecord<RecruitingVacancyDto>([](RecruitingVacancyDto& v) {
                   v.questions = {QStringLiteral("Yoshingiz?"), QStringLiteral("2"), QStringLiteral("true"),
                                  QStringLiteral("2.5")};
               });
        QTest::newRow("questions as text") << QByteArray("{\"questions\":\"Yoshingiz?\"}") << RecruitingVacancyDto{};
    }
    void vacancyOddValues() {
        QFETCH(QByteArray, json);
        QFETCH(RecruitingVacancyDto, expected);
        QCOMPARE(RecruitingVacancyDto::fromJson(toolkit::json::parse(json)), expected);
    }

    void botSettingsOddValues_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<RecruitingBotSettingsDto>("expected");
        QTest::newRow("texts and flags")
            << QByteArray(
                   "{\"id\":\"s-1\",\"businessId\":\"b-1\",\"botUsername\":\"hr_bot\",\"botToken\":\"t\","
                   "\"enabled\":true,\"askPhoto\":true,\"welcomeText\":\"Salom\",\"baseSystemPrompt\":\"p\","
                   "\"hikvisionWebhookToken\":\"h\"}")
            << recruitingRecord<RecruitingBotSettingsDto>([](RecruitingBotSettingsDto& s) {
                   s.id = QStringLiteral("s-1");
                   s.businessId = QStringLiteral("b-1");
                   s.botUsername = QStringLiteral("hr_bot");
                   s.botToken = QStringLiteral("t");
                   s.enabled = true;
                   s.askPhoto = true;
                   s.welcomeText = QStringLiteral("Salom");
                   s.baseSystemPrompt = QStringLiteral("p");
                   s.hikvisionWebhookToken = QStringLiteral("h");
               });
        QTest::newRow("numbers where texts and flags belong")
            << QByteArray(
                   "{\"id\":1,\"businessId\":2,\"botToken\":false,\"enabled\":1,\"askPhoto\":\"true\","
                   "\"welcomeText\":null}")
            << RecruitingBotSettingsDto{};
        QTest::newRow("devices among other values")
            << QByteArray("{\"devices\":[{\"name\":\"Kirish\",\"macAddress\":5},\"x\",null,{}]}")
            << recruitingRecord<RecruitingBotSettingsDto>([](RecruitingBotSettingsDto& s) {
                   s.devices = {{QStringLiteral("Kirish"), QStringLiteral("5")}, {}};
               });
        QTest::newRow("devices as an object")
            << QByteArray("{\"devices\":{\"name\":\"Kirish\"}}") << RecruitingBotSettingsDto{};
    }
    void botSettingsOddValues() {
        QFETCH(QByteArray, json);
        QFETCH(RecruitingBotSettingsDto, expected);
        QCOMPARE(RecruitingBotSettingsDto::fromJson(toolkit::json::parse(json)), expected);
    }

    // An application takes its texts in their text form (a number or a flag as its text, a list
    // or an object as none) and its match only from a finite number.
    void applicationOddValues_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<RecruitingApplicationDto>("expected");
        QTest::newRow("numbers and flags as texts")
            << QByteArray(
                   "{\"id\":7,\"businessId\":true,\"vacancyId\":2.5,\"vacancyName\":\"Kassir\","
                   "\"fullName\":false,\"phoneNumber\":998901234567,\"statusId\":\"st-1\","
                   "\"statusName\":3,\"matchAnalysis\":\"a\",\"photoAttachmentId\":9,"
                   "\"inviteDescription\":0}")
            << recruitingRecord<RecruitingApplicationDto>([](RecruitingApplicationDto& a) {
                   a.id = QStringLiteral("7");
                   a.businessId = QStringLiteral("true");
                   a.vacancyId = QStringLiteral("2.5");
                   a.vacancyName = QStringLiteral("Kassir");
                   a.fullName = QStringLiteral("false");
                   a.phoneNumber = QStringLiteral("998901234567");
                   a.statusId = QStringLiteral("st-1");
                   a.statusName = QStringLiteral("3");
                   a.matchAnalysis = QStringLiteral("a");
                   a.photoAttachmentId = QStringLiteral("9");
                   a.inviteDescription = QStringLiteral("0");
               });
        QTest::newRow("lists, objects and nulls as none")
            << QByteArray("{\"id\":[7],\"fullName\":{\"a\":1},\"statusId\":null,\"matchAnalysis\":[]}")
            << RecruitingApplicationDto{};
        QTest::newRow("a whole match") << QByteArray("{\"matchPercent\":84}")
                                       << recruitingRecord<RecruitingApplicationDto>(
                                              [](RecruitingApplicationDto& a) { a.matchPercent = 84.0; });
        QTest::newRow("a match as text, a text beyond a double")
            << QByteArray("{\"matchPercent\":\"84\",\"vacancyName\":1e400}") << RecruitingApplicationDto{};
        QTest::newRow("a match beyond a double")
            << QByteArray("{\"matchPercent\":1e400}") << RecruitingApplicationDto{};
    }
    void applicationOddValues() {
        QFETCH(QByteArray, json);
        QFETCH(RecruitingApplicationDto, expected);
        QCOMPARE(RecruitingApplicationDto::fromJson(toolkit::json::parse(json)), expected);
    }

    void pageQueryLeavesOutEmptyFilters_data() {
        QTest::addColumn<QString>("statusId");
        QTest::addColumn<QString>("vacancyId");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("no filters") << QString() << QString() << QByteArray("businessId=biz-1&page=2&size=10");
        QTest::newRow("both") << "st 1"
                              << "v&1" << QByteArray("businessId=biz-1&page=2&size=10&statusId=st%201&vacancyId=v%261");
    }
    void pageQueryLeavesOutEmptyFilters() {
        QFETCH(QString, statusId);
        QFETCH(QString, vacancyId);
        QFETCH(QByteArray, query);
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/application/page"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"content\":[{},{},{}]}}")));
        RecruitingApiService service(*m_fixture->client);
        const RecruitingApplicationPageResult page =
            runTask(service.getApplicationsPage(QStringLiteral("biz-1"), 2, statusId, vacancyId));
        QCOMPARE(m_fixture->server.lastRequest().rawQuery, query);
        QCOMPARE(page.content.size(), qsizetype(3));
        QCOMPARE(page.page, qint64(0));
        QCOMPARE(page.totalPages, qint64(1));
        QCOMPARE(page.totalElements, qint64(3));
        QVERIFY(page.last);
    }

    void aPathSegmentFromDataStaysOneSegment() {
        m_fixture->server.on("DELETE", QStringLiteral("/api/recruiting/status/a%2F..%2Fb"), FakeResponse::empty(200));
        RecruitingApiService service(*m_fixture->client);
        QCOMPARE(recruitingOutcome([&] { runTask(service.deleteStatus(QStringLiteral("a/../b"))); }),
                 QStringLiteral("ok"));
        QCOMPARE(m_fixture->server.lastRequest().rawPath, QByteArray("/api/recruiting/status/a%2F..%2Fb"));
    }

    void applicationReadsItsFields() {
        const RecruitingApplicationDto application =
            RecruitingApplicationDto::fromJson(recruitingJson(kRecruitingApplication));
        QCOMPARE(application.id, QStringLiteral("7"));
        QCOMPARE(application.matchPercent, 84.0);
        QVERIFY(application.resumeJson->startsWith(QLatin1String("{\"candidate\":{\"name\":\"Aziza\"}")));
        QCOMPARE(application.createdAt, QDateTime(QDate(2025, 3, 1), QTime(14, 30, 5, 250), Qt::LocalTime));
        QCOMPARE(application.createdAtText(), QStringLiteral("2025-03-01 14:30"));
        QCOMPARE(application.inviteDateTimeText(), QStringLiteral("2025-03-07 09:05"));
        const RecruitingApplicationDto moved = application.copyWith(QStringLiteral("st-2"), QStringLiteral("Suhbat"));
        QCOMPARE(moved.statusId, QStringLiteral("st-2"));
        QCOMPARE(moved.statusName, QStringLiteral("Suhbat"));
        QCOMPARE(moved.inviteDateTime, application.inviteDateTime);
        QCOMPARE(moved.fullName, application.fullName);
    }

    void dateTimes_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("seven parts") << QByteArray("[2025,3,1,14,30,5,250000000]")
                                     << QDateTime(QDate(2025, 3, 1), QTime(14, 30, 5, 250), Qt::LocalTime);
        QTest::newRow("five parts") << QByteArray("[2025,3,1,14,30]") << QDateTime();
        QTest::newRow("iso text") << QByteArray("\"2025-03-01T14:30:05\"")
                                  << QDateTime(QDate(2025, 3, 1), QTime(14, 30, 5), Qt::LocalTime);
        QTest::newRow("a word") << QByteArray("\"yesterday\"") << QDateTime();
        QTest::newRow("a month 13") << QByteArray("[2025,13,1,14,30,5]") << QDateTime();
        QTest::newRow("a number") << QByteArray("1740839405000") << QDateTime();
    }
    void dateTimes() {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> read = readRecruitingDateTime(toolkit::json::parse(json));
        QCOMPARE(read.value_or(QDateTime()), expected);
    }

    void statusReadsDefaultsAndPostsFiveKeys() {
        const RecruitingStatusDto status = RecruitingStatusDto::fromJson(
            recruitingJson("{\"id\":\"st-1\",\"name\":\"Yangi\",\"businessId\":\"biz-1\",\"originalName\":\"NEW\","
                           "\"numberOfApplications\":4}"));
        QCOMPARE(status.color, QStringLiteral("#3498db"));
        QCOMPARE(status.sort, qint64(0));
        QVERIFY(status.increase);
        QCOMPARE(QByteArray::fromStdString(toolkit::json::toText(status.toPostJson())),
                 QByteArray("{\"name\":\"Yangi\",\"color\":\"#3498db\",\"sort\":0,\"increase\":true,"
                            "\"businessId\":\"biz-1\"}"));
    }

    void writtenBodies_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("expected");
        RecruitingVacancyDto fresh;
        fresh.businessId = QStringLiteral("biz-1");
        fresh.roleName = QStringLiteral("Kassir");
        QTest::newRow("a new vacancy without questions")
            << QByteArray::fromStdString(toolkit::json::toText(fresh.toJson()))
            << QByteArray(
                   "{\"id\":null,\"businessId\":\"biz-1\",\"roleId\":null,\"roleName\":\"Kassir\","
                   "\"aiPrompt\":null,\"requiredCount\":null,\"active\":true,\"questions\":[]}");
        RecruitingApplicationStatusChangeReq bare;
        bare.statusId = QStringLiteral("st-1");
        QTest::newRow("a change without details")
            << QByteArray::fromStdString(toolkit::json::toText(bare.toJson())) << QByteArray("{\"statusId\":\"st-1\"}");
        RecruitingApplicationStatusChangeReq invite;
        invite.statusId = QStringLiteral("st-2");
        invite.inviteDateTime = QDateTime(QDate(2025, 3, 1), QTime(14, 30), Qt::LocalTime);
        invite.inviteDescription = QStringLiteral("Ofis 2-qavat");
        QTest::newRow("an invitation") << QByteArray::fromStdString(toolkit::json::toText(invite.toJson()))
                                       << QByteArray(
                                              "{\"statusId\":\"st-2\",\"inviteDateTime\":\"2025-03-01T14:30:00.000\","
                                              "\"inviteDescription\":\"Ofis 2-qavat\"}");
        RecruitingApplicationStatusChangeReq probation;
        probation.statusId = QStringLiteral("st-3");
        probation.probationRoleId = QStringLiteral("r-1");
        probation.probationBranchIds = QStringList{QStringLiteral("b-2"), QStringLiteral("b-1")};
        QTest::newRow("a probation")
            << QByteArray::fromStdString(toolkit::json::toText(probation.toJson()))
            << QByteArray(
                   "{\"statusId\":\"st-3\",\"probationRoleId\":\"r-1\",\"probationBranchIds\":[\"b-2\",\"b-1\"]}");
        RecruitingBotSettingsDto settings = RecruitingBotSettingsDto::fromJson(
            recruitingJson("{\"businessId\":\"biz-1\",\"devices\":[{\"name\":\"Kirish\"},3]}"));
        QTest::newRow("bot settings")
            << QByteArray::fromStdString(toolkit::json::toText(settings.toJson()))
            << QByteArray(
                   "{\"id\":null,\"businessId\":\"biz-1\",\"botUsername\":null,\"botToken\":null,\"enabled\":false,"
                   "\"askPhoto\":false,\"welcomeText\":null,\"baseSystemPrompt\":null,"
                   "\"hikvisionWebhookToken\":null,\"devices\":[{\"name\":\"Kirish\",\"macAddress\":null}]}");
    }
    void writtenBodies() {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, expected);
        QCOMPARE(written, expected);
    }

    void aiGenerationReadsItsAnswer() {
        m_fixture->server.on("POST", QStringLiteral("/api/recruiting/vacancy/ai-generate"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"questions\":"
                                                                "[\"Tajribangiz?\",3]}}")));
        RecruitingApiService service(*m_fixture->client);
        const AiGenerateVacancyRes result =
            runTask(service.aiGenerateQuestions(QStringLiteral("Kassir"), {QStringLiteral("Yoshingiz?")}));
        QCOMPARE(result.questions, (QStringList{QStringLiteral("Tajribangiz?"), QStringLiteral("3")}));
        QCOMPARE(result.aiPrompt, QString());
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"roleName\":\"Kassir\",\"currentQuestions\":[\"Yoshingiz?\"]}"));
    }

private:
    std::unique_ptr<testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestRecruitingService)
#include "test_recruiting_service.moc"
