#include "standards_fixture.h"
#include "support/main/test_main.h"

#include "features/standards/service/hr_standard_api_service.h"
#include "features/standards/service/hr_user_score_api_service.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <functional>

using namespace kavsar;
using namespace kavsar::standards;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;
using kavsar::testing::standardsJson;
using kavsar::testing::standardsOutcome;

namespace {

using StandardsCall = std::function<QCoro::Task<void>(HrStandardApiService&, HrUserScoreApiService&)>;

struct StandardsOperation {
    QByteArray method;
    QString path;
    StandardsCall call;
};

Standard storedStandard() {
    Standard standard;
    standard.id = 4;
    standard.businessId = QStringLiteral("biz-1");
    standard.name = QStringLiteral("Kassa");
    return standard;
}

StandardRule storedRule() {
    StandardRule rule;
    rule.id = 9;
    rule.name = QStringLiteral("Chek berish");
    rule.score = 5;
    return rule;
}

QMap<QString, StandardsOperation> standardsOperations() {
    return {
        {QStringLiteral("listStandards"),
         {"GET", QStringLiteral("/api/hr/standards"),
          [](HrStandardApiService& s, HrUserScoreApiService&) -> QCoro::Task<void> {
              auto call = s.listStandards(QStringLiteral("biz-1"));
              co_await call;
          }}},
        {QStringLiteral("getStandard"),
         {"GET", QStringLiteral("/api/hr/standards/4"),
          [](HrStandardApiService& s, HrUserScoreApiService&) -> QCoro::Task<void> {
              auto call = s.getStandard(4);
              co_await call;
          }}},
        {QStringLiteral("createStandard"),
         {"POST", QStringLiteral("/api/hr/standards"),
          [](HrStandardApiService& s, HrUserScoreApiService&) -> QCoro::Task<void> {
              auto call = s.createStandard(storedStandard());
              co_await call;
          }}},
        {QStringLiteral("updateStandard"),
         {"PUT", QStringLiteral("/api/hr/standards/4"),
          [](HrStandardApiService& s, HrUserScoreApiService&) -> QCoro::Task<void> {
              auto call = s.updateStandard(storedStandard());
              co_await call;
          }}},
        {QStringLiteral("deleteStandard"),
         {"DELETE", QStringLiteral("/api/hr/standards/4"),
          [](HrStandardApiService& s, HrUserScoreApiService&) -> QCoro::Task<void> {
              auto call = s.deleteStandard(4);
              co_await call;
          }}},
        {QStringLiteral("getStandardsByRole"),
         {"GET", QStringLiteral("/api/hr/standards/by-role/r-1"),
          [](HrStandardApiService& s, HrUserScoreApiService&) -> QCoro::Task<void> {
              auto call = s.getStandardsByRole(QStringLiteral("r-1"));
              co_await call;
          }}},
        {QStringLiteral("addRule"),
         {"POST", QStringLiteral("/api/hr/standards/4/rules"),
          [](HrStandardApiService& s, HrUserScoreApiService&) -> QCoro::Task<void> {
              auto call = s.addRule(4, storedRule());
              co_await call;
          }}},
        {QStringLiteral("updateRule"),
         {"PUT", QStringLiteral("/api/hr/standards/4/rules/9"),
          [](HrStandardApiService& s, HrUserScoreApiService&) -> QCoro::Task<void> {
              auto call = s.updateRule(4, storedRule());
              co_await call;
          }}},
        {QStringLiteral("deleteRule"),
         {"DELETE", QStringLiteral("/api/hr/standards/4/rules/9"),
          [](HrStandardApiService& s, HrUserScoreApiService&) -> QCoro::Task<void> {
              auto call = s.deleteRule(4, 9);
              co_await call;
          }}},
        {QStringLiteral("searchScores"),
         {"GET", QStringLiteral("/api/hr/standard-scores/search"),
          [](HrStandardApiService&, HrUserScoreApiService& s) -> QCoro::Task<void> {
              auto call = s.searchScores(QStringLiteral("biz-1"), 0);
              co_await call;
          }}},
        {QStringLiteral("searchUsersByBusiness"),
         {"GET", QStringLiteral("/api/hr/standard-scores/search-users"),
          [](HrStandardApiService&, HrUserScoreApiService& s) -> QCoro::Task<void> {
              auto call = s.searchUsersByBusiness(QStringLiteral("biz-1"), QStringLiteral("ali"));
              co_await call;
          }}},
        {QStringLiteral("fetchAppliedByUsers"),
         {"GET", QStringLiteral("/api/hr/standard-scores/applied-by-users"),
          [](HrStandardApiService&, HrUserScoreApiService& s) -> QCoro::Task<void> {
              auto call = s.fetchAppliedByUsers(QStringLiteral("biz-1"));
              co_await call;
          }}},
        {QStringLiteral("addUserScore"),
         {"POST", QStringLiteral("/api/hr/standard-scores"),
          [](HrStandardApiService&, HrUserScoreApiService& s) -> QCoro::Task<void> {
              auto call = s.addUserScore(UserStandardScoreCreateRequest{});
              co_await call;
          }}},
        {QStringLiteral("getUserStats"),
         {"GET", QStringLiteral("/api/hr/standard-scores/statistics/u-1"),
          [](HrStandardApiService&, HrUserScoreApiService& s) -> QCoro::Task<void> {
              auto call = s.getUserStats(QStringLiteral("u-1"), QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC),
                                         QDateTime::fromMSecsSinceEpoch(2000, Qt::UTC));
              co_await call;
          }}},
    };
}

const char* const kStandardsPageBody =
    "{\"success\":true,\"object\":{\"content\":[],\"page\":0,\"size\":10,\"totalPages\":0,\"totalElements\":0}}";

}  // namespace

// The standards and scores clients against the fake server: what each operation sends, which
// answers it takes, the texts of its failures, and the records read from odd answers.
class TestStandardsService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        qputenv("TZ", "UTC");
        m_fixture = std::make_unique<testing::ClientFixture>();
    }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-std"));
    }

    void everyOperationReachesItsPathWithTheToken_data() {
        QTest::addColumn<QString>("operation");
        for (const QString& name : standardsOperations().keys())
            QTest::newRow(name.toUtf8().constData()) << name;
    }
    void everyOperationReachesItsPathWithTheToken() {
        QFETCH(QString, operation);
        const StandardsOperation op = standardsOperations().value(operation);
        m_fixture->server.on(op.method, op.path,
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{}}")));
        HrStandardApiService standards(*m_fixture->client);
        HrUserScoreApiService scores(*m_fixture->client);
        standardsOutcome([&] { runTask(op.call(standards, scores)); });
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(1));
        const testing::RecordedRequest request = m_fixture->server.lastRequest();
        QCOMPARE(request.method, op.method);
        QCOMPARE(request.path, op.path);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-std"));
    }

    void withoutATokenNothingIsSent_data() { everyOperationReachesItsPathWithTheToken_data(); }
    void withoutATokenNothingIsSent() {
        QFETCH(QString, operation);
        m_fixture->signOut();
        HrStandardApiService standards(*m_fixture->client);
        HrUserScoreApiService scores(*m_fixture->client);
        const StandardsOperation op = standardsOperations().value(operation);
        QCOMPARE(standardsOutcome([&] { runTask(op.call(standards, scores)); }),
                 QStringLiteral("Exception: Token topilmadi"));
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(0));
    }

    void aServerFailurePassesThrough_data() { everyOperationReachesItsPathWithTheToken_data(); }
    void aServerFailurePassesThrough() {
        QFETCH(QString, operation);
        const StandardsOperation op = standardsOperations().value(operation);
        m_fixture->server.on(op.method, op.path, FakeResponse::json(500, QByteArray("{\"message\":\"down\"}")));
        HrStandardApiService standards(*m_fixture->client);
        HrUserScoreApiService scores(*m_fixture->client);
        const QString outcome = standardsOutcome([&] { runTask(op.call(standards, scores)); });
        QVERIFY2(outcome != u"ok" && !outcome.startsWith(u"Exception: "), qPrintable(outcome));
    }

    void standardListsReadEveryShape_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("null object") << QByteArray("{\"success\":true,\"object\":null}") << QStringList() << "ok";
        QTest::newRow("no object") << QByteArray("{\"success\":true}") << QStringList() << "ok";
        QTest::newRow("bare list") << QByteArray("[{\"id\":1,\"name\":\"A\"},{\"id\":2,\"name\":\"B\"}]")
                                   << QStringList{"A", "B"} << "ok";
        QTest::newRow("envelope") << QByteArray("{\"object\":[{\"id\":1,\"name\":\"A\",\"rulesCount\":3}]}")
                                  << QStringList{"A"} << "ok";
        QTest::newRow("object of another kind") << QByteArray("{\"object\":{\"id\":1}}") << QStringList() << "fails";
        QTest::newRow("text body") << QByteArray("\"nothing\"") << QStringList() << "fails";
        QTest::newRow("id as text") << QByteArray("[{\"id\":\"1\"}]") << QStringList() << "fails";
        QTest::newRow("decimal rule score")
            << QByteArray("[{\"id\":1,\"rules\":[{\"id\":2,\"score\":2.5}]}]") << QStringList() << "fails";
    }
    void standardListsReadEveryShape() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, names);
        QFETCH(QString, outcome);
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards"), FakeResponse::json(200, body));
        HrStandardApiService service(*m_fixture->client);
        QList<Standard> read;
        const QString result =
            standardsOutcome([&] { read = runTask(service.listStandards(QStringLiteral("biz-1"))); });
        QCOMPARE(result == u"ok" ? QStringLiteral("ok") : QStringLiteral("fails"), outcome);
        QStringList readNames;
        for (const Standard& standard : read)
            readNames << standard.name;
        QCOMPARE(readNames, names);
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("businessId")), QStringLiteral("biz-1"));
    }

    void aStandardReadsTheSameWrappedOrBare() {
        const QByteArray standard(
            "{\"id\":4,\"businessId\":\"biz-1\",\"name\":\"Kassa\",\"description\":null,"
            "\"rulesCount\":2,\"roleIds\":[3,\"r-7\"],"
            "\"rules\":[{\"id\":9,\"name\":\"Chek\",\"description\":null,\"score\":5}]}");
        HrStandardApiService service(*m_fixture->client);
        QList<Standard> both;
        for (const QByteArray& body : {QByteArray("{\"success\":true,\"object\":") + standard + "}", standard}) {
            m_fixture->server.on("GET", QStringLiteral("/api/hr/standards/4"), FakeResponse::json(200, body));
            both << runTask(service.getStandard(4));
        }
        for (const Standard& read : both) {
            QCOMPARE(read.id, std::optional<qint64>(4));
            QVERIFY(!read.description);
            QCOMPARE(read.rulesCount, 2);
            QCOMPARE(read.roleIds, (QStringList{"3", "r-7"}));
            QCOMPARE(read.rules.size(), 1);
            QCOMPARE(read.rules[0].description, QString());
            QVERIFY(!read.rules[0].orderIndex);
        }
        const QByteArray written(toolkit::json::toBytes(both[0].toJsonCreateUpdate()));
        QCOMPARE(written, QByteArray("{\"businessId\":\"biz-1\",\"name\":\"Kassa\",\"description\":null,"
                                     "\"roleIds\":[\"3\",\"r-7\"]}"));
        QCOMPARE(QByteArray(toolkit::json::toBytes(both[0].rules[0].toJsonCreateUpdate())),
                 QByteArray("{\"name\":\"Chek\",\"description\":\"\",\"score\":5,\"orderIndex\":null}"));
    }

    // A save the server turned down is a failure, never a stored standard without id or name.
    void refusedSavesFail_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("outcome");
        const FakeResponse refusedWithMessage =
            FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"Nom band\"}"));
        const FakeResponse refusedAt200 = FakeResponse::json(200, QByteArray("{\"success\":false}"));
        const FakeResponse plain404 = FakeResponse::json(404, QByteArray("{\"error\":\"Not Found\"}"));
        const FakeResponse stored = FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"id\":4}}"));
        QTest::newRow("create 400 with message") << "createStandard" << refusedWithMessage << "Exception: Nom band";
        QTest::newRow("update success false")
            << "updateStandard" << refusedAt200 << "Exception: Standart saqlanmadi: 200";
        QTest::newRow("create 404") << "createStandard" << plain404 << "Exception: Standart saqlanmadi: 404";
        QTest::newRow("create stored") << "createStandard" << stored << "ok";
        QTest::newRow("rule 400") << "addRule" << refusedWithMessage << "Exception: Nom band";
        QTest::newRow("rule success false") << "updateRule" << refusedAt200 << "Exception: Qoida saqlanmadi: 200";
        QTest::newRow("delete success false") << "deleteStandard" << refusedAt200 << "Exception: Standart o‘chirilmadi";
        QTest::newRow("delete with message") << "deleteRule" << refusedWithMessage << "Exception: Nom band";
        QTest::newRow("rule delete refused") << "deleteRule" << refusedAt200 << "Exception: Qoida o‘chirilmadi";
        QTest::newRow("delete 404 without success") << "deleteStandard" << plain404 << "ok";
        QTest::newRow("delete empty body") << "deleteRule" << FakeResponse::empty(200) << "ok";
        const FakeResponse proxyPage =
            FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html");
        QTest::newRow("create answered by a proxy's page")
            << "createStandard" << proxyPage << "Server bilan aloqa yo‘q";
        QTest::newRow("delete answered by a proxy's page") << "deleteRule" << proxyPage << "Server bilan aloqa yo‘q";
        QTest::newRow("delete refused") << "deleteStandard" << FakeResponse::json(403, QByteArray("{}"))
                                        << "Exception: Standart o‘chirilmadi";
        QTest::newRow("a refused read is no list, whatever its body")
            << "listStandards" << FakeResponse::json(403, QByteArray(R"({"object":[{"id":1,"name":"Kassa"}]})"))
            << "403";
        QTest::newRow("a 500 tells its status, not the client's words")
            << "createStandard" << FakeResponse::json(500, QByteArray("{}")) << "500";
    }
    void refusedSavesFail() {
        QFETCH(QString, operation);
        QFETCH(FakeResponse, answer);
        const StandardsOperation op = standardsOperations().value(operation);
        m_fixture->server.on(op.method, op.path, answer);
        HrStandardApiService standards(*m_fixture->client);
        HrUserScoreApiService scores(*m_fixture->client);
        QTEST(standardsOutcome([&] { runTask(op.call(standards, scores)); }), "outcome");
    }

    void updatesWithoutIdSendNothing() {
        HrStandardApiService service(*m_fixture->client);
        m_fixture->signOut();
        QCOMPARE(standardsOutcome([&] { runTask(service.updateStandard(Standard{})); }),
                 QStringLiteral("Standard id is null"));
        QCOMPARE(standardsOutcome([&] { runTask(service.updateRule(4, StandardRule{})); }),
                 QStringLiteral("Rule id is null"));
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(0));
    }

    // A role id from the session stays one path segment: it cannot reach another endpoint.
    void theRoleIdStaysInItsSegment() {
        HrStandardApiService service(*m_fixture->client);
        standardsOutcome([&] { runTask(service.getStandardsByRole(QStringLiteral("r/1?x"))); });
        QCOMPARE(m_fixture->server.lastRequest().rawPath, QByteArray("/api/hr/standards/by-role/r%2F1%3Fx"));
        QCOMPARE(standardsOutcome([&] { runTask(service.getStandardsByRole(QStringLiteral(".."))); }) == u"ok", false);
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(1));
    }

    void anUnauthorisedAnswerSignsOut() {
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards/4"), FakeResponse::json(401, QByteArray("{}")));
        HrStandardApiService service(*m_fixture->client);
        QVERIFY(standardsOutcome([&] { runTask(service.getStandard(4)); }) != u"ok");
        QVERIFY(!runTask(m_fixture->client->currentToken()));
    }

    void searchScoresSendsOnlyTheFiltersGiven_data() {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("appliedById");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("no filters") << ""
                                    << "" << QStringList{"businessId", "page", "size"};
        QTest::newRow("both") << "u-1"
                              << "u-2" << QStringList{"businessId", "page", "size", "userId", "appliedById"};
        QTest::newRow("giver only") << ""
                                    << "u-2" << QStringList{"businessId", "page", "size", "appliedById"};
    }
    void searchScoresSendsOnlyTheFiltersGiven() {
        QFETCH(QString, userId);
        QFETCH(QString, appliedById);
        QFETCH(QStringList, keys);
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standard-scores/search"),
                             FakeResponse::json(200, QByteArray(kStandardsPageBody)));
        HrUserScoreApiService service(*m_fixture->client);
        runTask(service.searchScores(QStringLiteral("biz-1"), 3, userId, appliedById));
        QStringList sent;
        for (const auto& [key, value] : m_fixture->server.lastRequest().queryItems)
            sent << key;
        QCOMPARE(sent, keys);
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("3"));
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("size")), QStringLiteral("10"));
    }

    void scoreAnswersAreJudgedPerOperation_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("history refused") << "searchScores" << FakeResponse::json(200, QByteArray("{\"success\":false}"))
                                         << "Exception: History topilmadi";
        QTest::newRow("history refused with message")
            << "searchScores" << FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Yo‘q\"}"))
            << "Exception: Yo‘q";
        QTest::newRow("history 404") << "searchScores" << FakeResponse::json(404, QByteArray("{}"))
                                     << "Exception: History olishda xatolik: 404 Not Found";
        QTest::newRow("page without size")
            << "searchScores"
            << FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"content\":[],\"page\":0,"
                                                  "\"totalPages\":0,\"totalElements\":0}}"))
            << "fails";
        QTest::newRow("history list body") << "searchScores" << FakeResponse::json(200, QByteArray("[]")) << "fails";
        QTest::newRow("givers refused") << "fetchAppliedByUsers"
                                        << FakeResponse::json(200, QByteArray("{\"success\":false}"))
                                        << "Exception: AppliedBy topilmadi";
        QTest::newRow("givers 403") << "fetchAppliedByUsers" << FakeResponse::json(403, QByteArray("{}"))
                                    << "Exception: AppliedBy userlarini olishda xatolik: 403 Forbidden";
        QTest::newRow("users refused") << "searchUsersByBusiness"
                                       << FakeResponse::json(200, QByteArray("{\"success\":false}"))
                                       << "Exception: Ma’lumot kutilgan formatda emas";
        QTest::newRow("users bare list") << "searchUsersByBusiness"
                                         << FakeResponse::json(200, QByteArray("[{\"id\":\"u-1\"}]")) << "ok";
        // A refusal is no list, whatever its body carries.
        QTest::newRow("users bare list on a refusal status")
            << "searchUsersByBusiness" << FakeResponse::json(404, QByteArray("[{\"id\":\"u-1\"}]"))
            << "Exception: Ma’lumot kutilgan formatda emas";
        QTest::newRow("score saved without envelope") << "addUserScore" << FakeResponse::text(200, "saved") << "ok";
        // What stands before the server answered with its own page: nothing was stored.
        QTest::newRow("score answered by a proxy")
            << "addUserScore" << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
            << "fails";
        QTest::newRow("score refused") << "addUserScore" << FakeResponse::json(200, QByteArray("{\"success\":false}"))
                                       << "Exception: Ball saqlanmadi";
        QTest::newRow("score 201") << "addUserScore" << FakeResponse::json(201, QByteArray("{\"success\":true}"))
                                   << "Exception: Ball saqlashda xatolik: 201 Created";
        QTest::newRow("stats without object")
            << "getUserStats" << FakeResponse::json(200, QByteArray("{\"success\":true}")) << "fails";
        QTest::newRow("stats without history")
            << "getUserStats" << FakeResponse::json(200, QByteArray("{\"object\":{\"totalPlus\":3}}")) << "fails";
        QTest::newRow("stats on a refusal status")
            << "getUserStats" << FakeResponse::json(400, QByteArray("{\"object\":{\"history\":[]}}")) << "400";
    }
    void scoreAnswersAreJudgedPerOperation() {
        QFETCH(QString, operation);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, outcome);
        const StandardsOperation op = standardsOperations().value(operation);
        m_fixture->server.on(op.method, op.path, answer);
        HrStandardApiService standards(*m_fixture->client);
        HrUserScoreApiService scores(*m_fixture->client);
        const QString result = standardsOutcome([&] { runTask(op.call(standards, scores)); });
        if (outcome == u"fails")
            QVERIFY2(result != u"ok" && !result.startsWith(u"Exception: "), qPrintable(result));
        else
            QCOMPARE(result, outcome);
    }

    void scoreItemsReadTheirDefaults() {
        const QByteArray body(
            "{\"success\":true,\"object\":{\"content\":["
            "{\"id\":1.9,\"userId\":\"u-1\",\"userFullName\":\"Ali\",\"standardName\":null,\"score\":-3,\"createdAt\":"
            "0},"
            "{\"id\":2,\"userId\":\"u-1\",\"userFullName\":\"Ali\",\"ruleName\":\"Chek\",\"score\":0,"
            "\"createdAt\":\"2026-03-01T09:30:00\",\"comment\":\"Yaxshi\",\"appliedByFullName\":\"Olim\"}],"
            "\"page\":2,\"size\":10,\"totalPages\":3,\"totalElements\":22}}");
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standard-scores/search"), FakeResponse::json(200, body));
        HrUserScoreApiService service(*m_fixture->client);
        const PagedUserStandardScoreResult page = runTask(service.searchScores(QStringLiteral("biz-1"), 2));
        QCOMPARE(page.page, 2);
        QVERIFY(!page.last);
        QCOMPARE(page.content.size(), 2);
        QCOMPARE(page.content[0].id, 1);
        QCOMPARE(page.content[0].standardName, QStringLiteral("Noma'lum"));
        QCOMPARE(page.content[0].ruleName, QStringLiteral("Noma'lum"));
        QCOMPARE(page.content[0].createdAt.toMSecsSinceEpoch(), 0);
        QCOMPARE(page.content[1].createdAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                 QStringLiteral("01.03.2026 09:30"));
        QCOMPARE(page.content[1].appliedByFullName, std::optional<QString>(QStringLiteral("Olim")));
    }

    void usersAreNamedByNameElseUsername_data() {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("fullName");
        QTest::newRow("both names") << QByteArray("{\"id\":\"u\",\"firstName\":\"Ali\",\"lastName\":\"Valiyev\"}")
                                    << "Ali Valiyev";
        QTest::newRow("first only") << QByteArray("{\"id\":\"u\",\"firstName\":\"Ali\",\"username\":\"ali\"}") << "Ali";
        QTest::newRow("username") << QByteArray(
                                         "{\"id\":\"u\",\"firstName\":\"\",\"lastName\":\"\",\"username\":\"ali\"}")
                                  << "ali";
        QTest::newRow("nothing") << QByteArray("{\"id\":\"u\"}") << "";
    }
    void usersAreNamedByNameElseUsername() {
        QFETCH(QByteArray, user);
        QTEST(UserShort::fromJson(toolkit::json::parse(user)).fullName, "fullName");
    }

    void aScoreIsSentAsWritten() {
        m_fixture->server.on("POST", QStringLiteral("/api/hr/standard-scores"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
        HrUserScoreApiService service(*m_fixture->client);
        UserStandardScoreCreateRequest request;
        request.userId = QStringLiteral("u-1");
        request.standardId = 4;
        request.ruleId = 9;
        request.score = -5;
        request.appliedById = QStringLiteral("u-2");
        runTask(service.addUserScore(request));
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"userId\":\"u-1\",\"standardId\":4,\"ruleId\":9,\"comment\":null,\"score\":-5,"
                            "\"appliedById\":\"u-2\"}"));
    }

    void statisticsAskForThePeriodInMilliseconds() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/hr/standard-scores/statistics/u-1"),
            FakeResponse::json(200, QByteArray("{\"object\":{\"totalPlus\":7,\"balance\":3,\"history\":[]}}")));
        HrUserScoreApiService service(*m_fixture->client);
        const UserScoreStatistics stats =
            runTask(service.getUserStats(QStringLiteral("u-1"), QDateTime::fromMSecsSinceEpoch(1709251200000, Qt::UTC),
                                         QDateTime::fromMSecsSinceEpoch(1710028800000, Qt::UTC)));
        QCOMPARE(stats.totalPlus, 7);
        QCOMPARE(stats.totalMinus, 0);
        QCOMPARE(stats.balance, 3);
        const testing::RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.queryValue(QStringLiteral("startDate")), QStringLiteral("1709251200000"));
        QCOMPARE(sent.queryValue(QStringLiteral("endDate")), QStringLiteral("1710028800000"));
    }

private:
    std::unique_ptr<testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestStandardsService)
#include "test_standards_service.moc"
