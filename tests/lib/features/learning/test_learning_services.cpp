#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/learning/adaptation/adaptation_task_service.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/lesson_service.h"
#include "features/learning/service/lesson_user_service.h"
#include "features/learning/service/test_service.h"
#include "toolkit/json/json.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::learning;
using kavsar::testing::FakeResponse;
using kavsar::testing::Match;
using kavsar::testing::RecordedRequest;
using kavsar::testing::runTask;

namespace {

const char* const kProgressPath = "/api/lessonUser/update-progress";

std::pair<QString, QString> progressOf(const RecordedRequest& request) {
    return {request.queryValue(QStringLiteral("currentTime")), request.queryValue(QStringLiteral("completed"))};
}

QList<RecordedRequest> requestsTo(const testing::FakeHttpServer& server, const QString& path) {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests()) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

FakeResponse okWith(const char* object) {
    return FakeResponse::json(200, QByteArray("{\"success\":true,\"message\":\"ok\",\"object\":") + object + "}");
}

template <typename Run>
QString failureOf(Run run) {
    try {
        run();
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return QStringLiteral("no failure");
}

}  // namespace

// The learning requests against the fake server: what each sends and how it reads the
// answer, and the progress saves one at a time with the newest values.
class TestLearningServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ClientFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->server.holdAnswers(false);
        m_fixture->signIn(QStringLiteral("tok-learn"));
    }

    void progressSavesGoOneAtATimeWithTheNewestValues() {
        auto& server = m_fixture->server;
        server.on("POST", QString::fromLatin1(kProgressPath), FakeResponse::json(200, QByteArray("{}")));
        server.holdAnswers(true);
        auto* saver = new ProgressSaver(*m_fixture->client, QStringLiteral("l-1"), QStringLiteral("u-1"));
        QPointer<ProgressSaver> alive(saver);
        QSignalSpy saved(saver, &ProgressSaver::saved);
        saver->save(0, false);
        QVERIFY(server.waitForRequests(1));
        saver->save(10, false);
        saver->save(20, false);
        saver->save(25, true);
        saver->save(30, false);
        QTest::qWait(150);
        QCOMPARE(server.requestCount(), 1);
        server.releaseHeldAnswers();
        QVERIFY(server.waitForRequests(2));
        QTest::qWait(100);
        QCOMPARE(server.requestCount(), 2);
        server.releaseHeldAnswers();
        QTRY_COMPARE(saved.size(), 2);
        const QList<RecordedRequest> sent = requestsTo(server, QString::fromLatin1(kProgressPath));
        QCOMPARE(progressOf(sent[0]), std::make_pair(QStringLiteral("0"), QStringLiteral("false")));
        QCOMPARE(progressOf(sent[1]), std::make_pair(QStringLiteral("30"), QStringLiteral("true")));
        QCOMPARE(sent[1].queryValue(QStringLiteral("lessonId")), QStringLiteral("l-1"));
        QCOMPARE(sent[1].queryValue(QStringLiteral("userId")), QStringLiteral("u-1"));
        QVERIFY(sent[1].body.isEmpty());
        saver->release();
        QTRY_VERIFY(!alive);
    }

    void aReleasedSaverFinishesItsLastSave() {
        auto& server = m_fixture->server;
        server.on("POST", QString::fromLatin1(kProgressPath), FakeResponse::json(200, QByteArray("{}")));
        server.holdAnswers(true);
        auto* saver = new ProgressSaver(*m_fixture->client, QStringLiteral("l-2"), QStringLiteral("u-1"));
        QPointer<ProgressSaver> alive(saver);
        saver->save(40, false);
        saver->save(55, false);
        saver->release();
        QVERIFY(server.waitForRequests(1));
        QVERIFY(alive);
        server.releaseHeldAnswers();
        QVERIFY(server.waitForRequests(2));
        server.releaseHeldAnswers();
        QTRY_VERIFY(!alive);
        const QList<RecordedRequest> sent = requestsTo(server, QString::fromLatin1(kProgressPath));
        QCOMPARE(progressOf(sent.last()).first, QStringLiteral("55"));
    }

    void aFailedSaveDoesNotStopTheNext() {
        auto& server = m_fixture->server;
        int calls = 0;
        server.on("POST", QString::fromLatin1(kProgressPath), [&calls](const RecordedRequest&) {
            return ++calls == 1 ? FakeResponse::json(503, QByteArray("{}")) : FakeResponse::json(200, QByteArray("{}"));
        });
        ProgressSaver saver(*m_fixture->client, QStringLiteral("l-3"), QStringLiteral("u-1"));
        QSignalSpy failed(&saver, &ProgressSaver::saveFailed);
        QSignalSpy saved(&saver, &ProgressSaver::saved);
        saver.save(5, false);
        QTRY_COMPARE(failed.size(), 1);
        saver.save(6, false);
        QTRY_COMPARE(saved.size(), 1);
        QCOMPARE(saved.first().at(0).toInt(), 6);
    }

    void requestsAndTheirRefusals() {
        auto& server = m_fixture->server;
        ApiClient& client = *m_fixture->client;
        server.on("POST", QStringLiteral("/api/lesson"), okWith("null"));
        server.route("PUT", Match::Prefix, QStringLiteral("/api/lesson/l"),
                     FakeResponse::json(200, QByteArray("{\"success\":\"true\"}")));
        server.on("DELETE", QStringLiteral("/api/test/one/q-1"), okWith("null"));
        server.on("POST", QStringLiteral("/api/test/add-one"),
                  FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"Savol takror\"}")));
        server.route("GET", Match::Prefix, QStringLiteral("/api/test/generate/"),
                     okWith("[{\"id\":\"q1\",\"question\":\"?\",\"a1\":\"a\",\"a2\":\"b\",\"a3\":\"\",\"a4\":\"\","
                            "\"correctIndex\":1}]"));
        server.on("POST", QStringLiteral("/api/lessonUser/test-result"),
                  FakeResponse::json(201, QByteArray("{\"success\":true,\"object\":\"{\\\"overall_score\\\":90}\"}")));

        LessonDtoReq lesson{QStringLiteral("Kassa"), QStringLiteral("r1"), QStringLiteral("dQw4w9WgXcQ"), 1, {}, {}};
        runTask(addLesson(lesson, client));
        QCOMPARE(server.lastRequest().json(), boost::json::value(lesson.toJson()));
        QCOMPARE(failureOf([&] { runTask(editLesson(QStringLiteral("l 1"), lesson, client)); }),
                 QStringLiteral("Darslikni tahrirlashda xatolik: 200"));
        QCOMPARE(server.lastRequest().rawPath, QByteArray("/api/lesson/l%201"));
        runTask(deleteTest(QStringLiteral("q-1"), client));
        QCOMPARE(failureOf([&] { runTask(addOneTest(TestAddDto{}, client)); }),
                 QStringLiteral("Test qo‘shishda xatolik: Savol takror"));

        const QList<TestGet> questions = runTask(generateTest(QStringLiteral("l-9"), QStringLiteral("u&2"), client));
        QCOMPARE(questions.size(), 1);
        QCOMPARE(server.lastRequest().path, QStringLiteral("/api/test/generate/l-9"));
        QCOMPARE(server.lastRequest().queryValue(QStringLiteral("userId")), QStringLiteral("u&2"));

        // The status is not looked at, only "success".
        const TestAnalysis analysis =
            runTask(submitTestResult(QStringLiteral("l-9"), QStringLiteral("u-2"), 3, client));
        QCOMPARE(analysis.overallScore, std::optional<int>(90));
        QCOMPARE(toolkit::json::toBytes(server.lastRequest().json()),
                 QByteArray("{\"lessonId\":\"l-9\",\"userId\":\"u-2\",\"testResult\":3}"));

        // Data never changes which endpoint a request reaches.
        QVERIFY_THROWS_EXCEPTION(std::exception, runTask(fetchTestsByLesson(QStringLiteral(".."), client)));

        const qsizetype sent = server.requestCount();
        m_fixture->signOut();
        QCOMPARE(failureOf([&] { runTask(fetchLessonsByBusiness(QStringLiteral("b1"), client)); }),
                 QStringLiteral("Token topilmadi"));
        QCOMPARE(failureOf([&] { runTask(editTest(QStringLiteral("q-1"), TestAddDto{}, client)); }),
                 QStringLiteral("Token yo‘q"));
        QVERIFY(!runTask(deleteLesson(QStringLiteral("l-1"), client)));
        QCOMPARE(server.requestCount(), sent);
    }

    // What failed without an answer of the server is worded for users: no client's English, no
    // reader's text of a JSON path.
    void failuresAreWordedForUsers_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("the connection dropped") << FakeResponse::drop() << QStringLiteral("Server bilan aloqa yo‘q");
        QTest::newRow("a server error") << FakeResponse::json(503, QByteArray("{}")) << QStringLiteral("503");
        QTest::newRow("a list of the wrong kind")
            << okWith("{\"id\":\"l1\"}") << QStringLiteral("Server bilan aloqa yo‘q");
    }
    void failuresAreWordedForUsers() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, failure);
        m_fixture->server.on("GET", QStringLiteral("/api/lesson/by-business/b1"), answer);
        QCOMPARE(failureOf([&] { runTask(fetchLessonsByBusiness(QStringLiteral("b1"), *m_fixture->client)); }),
                 failure);
    }

    void adaptationAnswers_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<QString>("failure");
        QTest::newRow("bare list") << FakeResponse::json(200, QByteArray("[{\"title\":\"a\"},{\"title\":\"b\"}]")) << 2
                                   << QString();
        QTest::newRow("object null") << FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":null}")) << 0
                                     << QString();
        QTest::newRow("under data") << FakeResponse::json(200, QByteArray("{\"data\":[{\"title\":\"a\"}]}")) << 1
                                    << QString();
        QTest::newRow("refused") << FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Yo'q\"}")) << 0
                                 << QStringLiteral("Yo'q");
        QTest::newRow("refused silently")
            << FakeResponse::json(200, QByteArray("{\"success\":false}")) << 0 << QStringLiteral("Server xatoligi");
        QTest::newRow("status") << FakeResponse::json(404, QByteArray("{}")) << 0
                                << QStringLiteral("Adaptatsiya vazifalarini olishda xatolik: 404");
        QTest::newRow("not a list") << FakeResponse::json(200, QByteArray("{\"object\":{\"title\":\"a\"}}")) << 0
                                    << QStringLiteral("failed");
    }
    void adaptationAnswers() {
        QFETCH(FakeResponse, answer);
        QFETCH(int, tasks);
        QFETCH(QString, failure);
        m_fixture->server.on("GET", QStringLiteral("/api/adaptation-task/b1"), answer);
        AdaptationApiService service(*m_fixture->client);
        try {
            const QList<AdaptationTaskDto> read = runTask(service.getTasks(QStringLiteral("b1"), QString()));
            QVERIFY(failure.isEmpty());
            QCOMPARE(read.size(), tasks);
        } catch (const std::exception& error) {
            QVERIFY(!failure.isEmpty());
            if (failure != u"failed")
                QCOMPARE(errorText(error), failure);
        }
        QVERIFY(m_fixture->server.lastRequest().queryItems.isEmpty());
    }

    void adaptationSaveAndDelete() {
        auto& server = m_fixture->server;
        server.on(
            "POST", QStringLiteral("/api/adaptation-task"),
            FakeResponse::json(201, QByteArray("{\"object\":{\"id\":12,\"title\":\"Tanishuv\",\"dayNumber\":2}}")));
        server.on("DELETE", QStringLiteral("/api/adaptation-task/12"),
                  FakeResponse::json(500, QByteArray("{\"message\":\"Band\"}")));
        AdaptationApiService service(*m_fixture->client);
        AdaptationTaskDto task;
        task.title = QStringLiteral("Tanishuv");
        task.dayNumber = 2;
        task.positionId = QStringLiteral("p1");
        task.businessId = QStringLiteral("b1");
        AdaptationTaskDto saved;
        try {
            saved = runTask(service.saveTask(task));
        } catch (const std::exception& error) {
            QFAIL(qPrintable(errorText(error)));
        }
        QCOMPARE(saved.id, std::optional<QString>(QStringLiteral("12")));
        QCOMPARE(toolkit::json::toBytes(server.lastRequest().json()),
                 QByteArray("{\"title\":\"Tanishuv\",\"description\":\"\",\"dayNumber\":2,\"positionId\":\"p1\","
                            "\"businessId\":\"b1\"}"));
        QCOMPARE(failureOf([&] { runTask(service.deleteTask(QStringLiteral("12"))); }), QStringLiteral("Band"));
        server.on("GET", QStringLiteral("/api/adaptation-task/b1"), FakeResponse::json(200, QByteArray("[]")));
        runTask(service.getTasks(QStringLiteral("b1"), QStringLiteral("p 1")));
        QCOMPARE(server.lastRequest().queryValue(QStringLiteral("positionId")), QStringLiteral("p 1"));
    }

private:
    std::unique_ptr<testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestLearningServices)
#include "test_learning_services.moc"
