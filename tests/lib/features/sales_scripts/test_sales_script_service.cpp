#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/api_client/http/api_path.h"
#include "features/sales_scripts/service/sales_script_api_service.h"
#include "features/sales_scripts/service/step_write_queue.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QTest>

using namespace kavsar;
using namespace kavsar::sales_scripts;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

FakeResponse scriptAnswer(const char* json, int status = 200) {
    return FakeResponse::json(status, QByteArray(json));
}

template <typename Task>
QString serviceFailure(Task task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return salesScriptFailureText(error);
    }
    return {};
}

SalesScriptDto namedScript(const QString& name) {
    SalesScriptDto script;
    script.name = name;
    script.businessId = QStringLiteral("biz-1");
    return script;
}

SalesScriptStepDto stepAt(const QString& id, qint64 x) {
    SalesScriptStepDto step;
    step.id = id;
    step.title = QStringLiteral("Salom");
    step.positionX = x;
    step.positionY = 70;
    return step;
}

}  // namespace

// The sales-script client against the fake server: where each request goes with what body,
// how the envelope is judged, the longer wait of the AI calls, and the ordered writes of one
// step.
class TestSalesScriptService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ClientFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-scripts"));
    }

    void requests_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("list") << "list" << QByteArray("GET") << "/api/sales-script/business/biz-1" << QByteArray();
        QTest::newRow("one") << "one" << QByteArray("GET") << "/api/sales-script/sc-1" << QByteArray();
        QTest::newRow("create with steps")
            << "create" << QByteArray("POST") << "/api/sales-script"
            << QByteArray(
                   "{\"businessId\":\"biz-1\",\"name\":\"A\",\"productPrompt\":\"\",\"aiInstruction\":\"\","
                   "\"active\":true,\"steps\":[]}");
        QTest::newRow("edit without steps")
            << "edit" << QByteArray("PUT") << "/api/sales-script/sc-1"
            << QByteArray(
                   "{\"businessId\":\"biz-1\",\"name\":\"A\",\"productPrompt\":\"\",\"aiInstruction\":\"\","
                   "\"active\":true}");
        QTest::newRow("delete") << "delete" << QByteArray("DELETE") << "/api/sales-script/sc-1" << QByteArray();
        QTest::newRow("step without id")
            << "createStep" << QByteArray("POST") << "/api/sales-script/sc-1/step"
            << QByteArray(
                   "{\"title\":\"Salom\",\"goal\":\"\",\"sellerText\":\"\",\"expectedCustomerReply\":\"\","
                   "\"aiCheckCriteria\":\"\",\"transitionRule\":\"\",\"sortOrder\":0,\"positionX\":450,"
                   "\"positionY\":70,\"replies\":[]}");
        QTest::newRow("edit step") << "editStep" << QByteArray("PUT") << "/api/sales-script/step/st-1" << QByteArray();
        QTest::newRow("delete step") << "deleteStep" << QByteArray("DELETE") << "/api/sales-script/step/st-1"
                                     << QByteArray();
        QTest::newRow("reply") << "createReply" << QByteArray("POST") << "/api/sales-script/step/st-1/reply"
                               << QByteArray(
                                      "{\"customerIntent\":\"Qimmat\",\"customerExample\":\"\","
                                      "\"sellerAnswer\":\"\",\"sortOrder\":0,\"deadEnd\":false}");
        QTest::newRow("edit reply") << "editReply" << QByteArray("PUT") << "/api/sales-script/reply/r-1"
                                    << QByteArray();
        QTest::newRow("delete reply") << "deleteReply" << QByteArray("DELETE") << "/api/sales-script/reply/r-1"
                                      << QByteArray();
        QTest::newRow("generate") << "generate" << QByteArray("POST") << "/api/sales-script/generate-ai"
                                  << QByteArray(
                                         "{\"businessId\":\"biz-1\",\"name\":\"A\",\"productPrompt\":\"P\","
                                         "\"aiInstruction\":\"\"}");
        QTest::newRow("regenerate") << "regenerate" << QByteArray("POST") << "/api/sales-script/sc-1/regenerate-ai"
                                    << QByteArray(
                                           "{\"name\":\"A\",\"productPrompt\":\"P\",\"aiInstruction\":\"\","
                                           "\"replaceExisting\":true}");
        QTest::newRow("assist") << "assist" << QByteArray("POST") << "/api/sales-script/sc-1/ai-assist"
                                << QByteArray(
                                       "{\"currentStepId\":\"st-1\",\"customerMessage\":\"Qimmat\","
                                       "\"conversation\":[],\"saveAsReply\":false}");
        QTest::newRow("an id with a slash stays one segment")
            << "slashed" << QByteArray("GET") << "/api/sales-script/a%2Fb" << QByteArray();
    }
    void requests() {
        QFETCH(QString, operation);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        m_fixture->server.route("*", testing::Match::Prefix, QStringLiteral("/api/sales-script"),
                                scriptAnswer("{\"success\":true,\"object\":{\"id\":\"x\"}}"));
        const SalesScriptApiService service(*m_fixture->client);
        SalesScriptAiGenerateRequest generate;
        generate.name = QStringLiteral("A");
        generate.productPrompt = QStringLiteral("P");
        SalesScriptReplyDto reply;
        reply.customerIntent = QStringLiteral("Qimmat");
        if (operation == QLatin1String("list"))
            runTask(service.getByBusiness(QStringLiteral("biz-1")));
        else if (operation == QLatin1String("one"))
            runTask(service.getById(QStringLiteral("sc-1")));
        else if (operation == QLatin1String("create"))
            runTask(service.create(namedScript(QStringLiteral("A"))));
        else if (operation == QLatin1String("edit"))
            runTask(service.edit(QStringLiteral("sc-1"), namedScript(QStringLiteral("A"))));
        else if (operation == QLatin1String("delete"))
            runTask(service.deleteScript(QStringLiteral("sc-1")));
        else if (operation == QLatin1String("createStep")) {
            SalesScriptStepDto step = stepAt(QString(), 450);
            step.id.reset();
            runTask(service.createStep(QStringLiteral("sc-1"), step));
        } else if (operation == QLatin1String("editStep"))
            runTask(service.editStep(QStringLiteral("st-1"), stepAt(QStringLiteral("st-1"), 70)));
        else if (operation == QLatin1String("deleteStep"))
            runTask(service.deleteStep(QStringLiteral("st-1")));
        else if (operation == QLatin1String("createReply"))
            runTask(service.createReply(QStringLiteral("st-1"), reply));
        else if (operation == QLatin1String("editReply"))
            runTask(service.editReply(QStringLiteral("r-1"), reply));
        else if (operation == QLatin1String("deleteReply"))
            runTask(service.deleteReply(QStringLiteral("r-1")));
        else if (operation == QLatin1String("generate")) {
            generate.businessId = QStringLiteral("biz-1");
            runTask(service.generateAi(generate));
        } else if (operation == QLatin1String("regenerate")) {
            generate.replaceExisting = true;
            runTask(service.regenerateAi(QStringLiteral("sc-1"), generate));
        } else if (operation == QLatin1String("assist"))
            runTask(service.aiAssist(
                QStringLiteral("sc-1"),
                SalesScriptAiAssistRequest{QStringLiteral("st-1"), QStringLiteral("Qimmat"), {}, false}));
        else
            runTask(service.getById(QStringLiteral("a/b")));
        QCOMPARE(m_fixture->server.requestCount(), 1);
        const testing::RecordedRequest request = m_fixture->server.lastRequest();
        QCOMPARE(request.method, method);
        QCOMPARE(QString::fromUtf8(request.rawPath), path);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-scripts"));
        if (!body.isEmpty())
            QCOMPARE(request.body, body);
    }

    void dotSegmentsAreRefused() {
        const SalesScriptApiService service(*m_fixture->client);
        QVERIFY_THROWS_EXCEPTION(InvalidPathSegment, runTask(service.getById(QStringLiteral(".."))));
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void envelopes_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("name");  // of the script given back, when it succeeds
        QTest::newRow("create, null object: the script sent")
            << "create" << scriptAnswer("{\"success\":true,\"object\":null}") << QString() << QStringLiteral("Sent");
        QTest::newRow("create, no object: the envelope read as the script")
            << "create" << scriptAnswer("{\"success\":true,\"message\":\"ok\"}") << QString() << QString();
        QTest::newRow("create refused with a message")
            << "create" << scriptAnswer("{\"success\":false,\"message\":\"Nom band\"}", 400)
            << QStringLiteral("Exception: Nom band") << QString();
        QTest::newRow("create refused without a message") << "create" << scriptAnswer("{\"success\":false}")
                                                          << QStringLiteral("Exception: Amal bajarilmadi") << QString();
        QTest::newRow("success as the text false passes")
            << "create" << scriptAnswer("{\"success\":\"false\",\"object\":{\"name\":\"Read\"}}") << QString()
            << QStringLiteral("Read");
        QTest::newRow("one, null object") << "one" << scriptAnswer("{\"success\":true,\"object\":null}")
                                          << QStringLiteral("Exception: Sotuv scripti topilmadi") << QString();
        QTest::newRow("one, not known") << "one" << scriptAnswer("{\"success\":false,\"message\":\"Topilmadi\"}", 404)
                                        << QStringLiteral("Exception: Topilmadi") << QString();
        QTest::newRow("regenerate, a list under object")
            << "regenerate" << scriptAnswer("{\"success\":true,\"message\":\"Qayta urinib ko‘ring\",\"object\":[]}")
            << QStringLiteral("Exception: Qayta urinib ko‘ring") << QString();
        QTest::newRow("assist refused") << "assist"
                                        << scriptAnswer("{\"success\":false,\"message\":\"AI band\",\"object\":null}")
                                        << QStringLiteral("Exception: AI band") << QString();
        QTest::newRow("assist without an answer")
            << "assist" << scriptAnswer("{\"success\":true}") << QString() << QString();
        QTest::newRow("assist with a text answer") << "assist" << scriptAnswer("{\"object\":\"x\"}")
                                                   << QStringLiteral("Exception: AI javobi topilmadi") << QString();
        QTest::newRow("delete refused") << "delete" << scriptAnswer("{\"success\":false}")
                                        << QStringLiteral("Exception: Amal bajarilmadi") << QString();
        // A 4xx that says nothing of "success" deleted nothing, and stored nothing either.
        QTest::newRow("delete answered 404 without words")
            << "delete" << scriptAnswer("{}", 404) << QStringLiteral("Exception: Amal bajarilmadi") << QString();
        QTest::newRow("create answered 409 with a record")
            << "create" << scriptAnswer("{\"object\":{\"id\":\"x\",\"name\":\"Read\"}}", 409)
            << QStringLiteral("Exception: Amal bajarilmadi") << QString();
        // A proxy's page is no confirmation: the script sent was not stored.
        QTest::newRow("create answered by a proxy")
            << "create" << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
            << QStringLiteral("Server bilan aloqa yo‘q") << QString();
        QTest::newRow("server failure is the connection's own")
            << "delete" << scriptAnswer("{\"success\":true}", 503) << QStringLiteral("503") << QString();
    }
    void envelopes() {
        QFETCH(QString, operation);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, failure);
        QFETCH(QString, name);
        m_fixture->server.route("*", testing::Match::Prefix, QStringLiteral("/api/sales-script"), answer);
        const SalesScriptApiService service(*m_fixture->client);
        QString shown;
        std::optional<SalesScriptDto> script;
        try {
            if (operation == QLatin1String("create")) {
                script = runTask(service.create(namedScript(QStringLiteral("Sent"))));
            } else if (operation == QLatin1String("one")) {
                script = runTask(service.getById(QStringLiteral("sc-9")));
            } else if (operation == QLatin1String("regenerate")) {
                script = runTask(service.regenerateAi(QStringLiteral("sc-9"), {}));
            } else if (operation == QLatin1String("assist")) {
                runTask(service.aiAssist(QStringLiteral("sc-9"), {}));
            } else {
                runTask(service.deleteScript(QStringLiteral("sc-9")));
            }
        } catch (const std::exception& error) {
            shown = salesScriptFailureText(error);
        }
        if (failure.isEmpty()) {
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
        } else {
            QVERIFY2(shown.contains(failure), qPrintable(shown));
        }
        if (script) {
            QCOMPARE(script->name, name);
            QVERIFY(!script->id);
        }
    }

    // The list is read from "object" or the bare answer, objects only; a refusal ("success"
    // false, or a 4xx whatever its body) is a failure, never a list of no scripts.
    void listReadsOnlyAnAcceptedAnswer_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("count");  // -1: a failure
        QTest::newRow("refused") << scriptAnswer("{\"success\":false,\"message\":\"Yo‘q\"}") << -1;
        QTest::newRow("a 403 with a list") << scriptAnswer("{\"success\":true,\"object\":[{\"id\":\"a\"}]}", 403)
                                           << -1;
        QTest::newRow("bare list") << scriptAnswer("[{\"id\":\"a\"},3,{\"id\":\"b\"}]") << 2;
        QTest::newRow("object instead of list") << scriptAnswer("{\"success\":true,\"object\":{\"id\":\"a\"}}") << 0;
    }
    void listReadsOnlyAnAcceptedAnswer() {
        QFETCH(FakeResponse, answer);
        QFETCH(int, count);
        m_fixture->server.on("GET", QStringLiteral("/api/sales-script/business/biz-1"), answer);
        const SalesScriptApiService service(*m_fixture->client);
        int read = -1;
        try {
            read = int(runTask(service.getByBusiness(QStringLiteral("biz-1"))).size());
        } catch (const std::exception&) {
        }
        QCOMPARE(read, count);
    }

    // The client of these tests gives up after 2 s of silence; the AI calls wait longer.
    void aiCallsOutwaitTheClientsTimeOut() {
        FakeResponse slow = scriptAnswer("{\"success\":true,\"object\":{\"id\":\"new\",\"name\":\"AI\"}}");
        slow.withDelay(std::chrono::milliseconds(2600));
        m_fixture->server.route("*", testing::Match::Prefix, QStringLiteral("/api/sales-script"), slow);
        const SalesScriptApiService service(*m_fixture->client);
        const SalesScriptDto generated = runTask(service.generateAi({}));
        QCOMPARE(generated.id, std::optional<QString>(QStringLiteral("new")));
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-scripts"));
        QVERIFY(!serviceFailure(service.getById(QStringLiteral("sc-1"))).isEmpty());
    }

    // Writes of one step go out one after the other; a position write still waiting when a
    // newer one comes is dropped, and each sends the copy the page holds when its turn comes.
    void writesOfOneStepAreOrdered() {
        QList<qint64> sentX;
        int answered = 0;
        m_fixture->server.route("PUT", testing::Match::Prefix, QStringLiteral("/api/sales-script/step/"),
                                [&sentX, &answered](const testing::RecordedRequest& request) {
                                    sentX.push_back(request.json().at("positionX").as_int64());
                                    FakeResponse answer = FakeResponse::json(200, request.body);
                                    // The first answer is slow, so the later writes queue behind it.
                                    if (answered++ == 0)
                                        answer.withDelay(std::chrono::milliseconds(300));
                                    return answer;
                                });
        StepWriteQueue writes{SalesScriptApiService(*m_fixture->client)};
        qint64 held = 100;
        auto current = [&held] { return stepAt(QStringLiteral("st-1"), held); };
        auto first = writes.write(QStringLiteral("st-1"), current, true);
        held = 200;
        auto second = writes.write(QStringLiteral("st-1"), current, true);
        held = 300;
        auto kept = writes.write(
            QStringLiteral("st-1"), [] { return stepAt(QStringLiteral("st-1"), 350); }, false);
        auto third = writes.write(QStringLiteral("st-1"), current, true);
        held = 400;
        auto other = writes.write(
            QStringLiteral("st-2"), [] { return stepAt(QStringLiteral("st-2"), 5); }, true);
        QCOMPARE(runTask(std::move(first))->positionX, qint64(100));
        QVERIFY(!runTask(std::move(second)));
        QCOMPARE(runTask(std::move(kept))->positionX, qint64(350));
        QCOMPARE(runTask(std::move(third))->positionX, qint64(400));
        QCOMPARE(runTask(std::move(other))->positionX, qint64(5));
        // The other step did not wait for the slow answer of the first.
        QCOMPARE(sentX, (QList<qint64>{100, 5, 350, 400}));
    }

    void aFailedWriteLetsTheNextGo() {
        int calls = 0;
        m_fixture->server.route("PUT", testing::Match::Prefix, QStringLiteral("/api/sales-script/step/"),
                                [&calls](const testing::RecordedRequest& request) {
                                    if (calls++ == 0)
                                        return FakeResponse::json(
                                                   400, QByteArray("{\"success\":false,\"message\":\"Band\"}"))
                                            .withDelay(std::chrono::milliseconds(100));
                                    return FakeResponse::json(200, request.body);
                                });
        StepWriteQueue writes{SalesScriptApiService(*m_fixture->client)};
        auto failing = writes.write(
            QStringLiteral("st-1"), [] { return stepAt(QStringLiteral("st-1"), 1); }, false);
        auto next = writes.write(
            QStringLiteral("st-1"), [] { return stepAt(QStringLiteral("st-1"), 2); }, false);
        QCOMPARE(serviceFailure(std::move(failing)), QStringLiteral("Exception: Band"));
        QCOMPARE(runTask(std::move(next))->positionX, qint64(2));
    }

private:
    std::unique_ptr<testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestSalesScriptService)
#include "test_sales_script_service.moc"
