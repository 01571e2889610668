// The website service against the fake server: the success rule, which answers mean "no
// website yet" and which are failures, list answers, the upload size rule, the generation's
// body and its longer wait, and the bodies of publishing and of a new collection.

#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/http_types.h"
#include "core/repositories/failure_text.h"
#include "features/website/service/website_service.h"
#include "toolkit/json/json.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::website;
using namespace kavsar::testing;

namespace {

boost::json::value serviceJson(std::string_view text) {
    return toolkit::json::parse(text);
}

QString failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const PlainException& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QStringLiteral("other: ") + shownReason(error);
    }
    return QStringLiteral("no failure");
}

}  // namespace

class TestWebsiteService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
        m_service = std::make_unique<WebsiteService>(*m_fixture->client);
    }
    void cleanup() {
        m_service.reset();
        m_fixture.reset();
    }

    // Any 2xx is done; any other answer fails by its status and the server's words, never by its
    // body, which may hold a stack trace or a record.
    void theSuccessRule_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("200") << FakeResponse::json(200, QByteArray("{}")) << "no failure";
        QTest::newRow("201") << FakeResponse::json(201, QByteArray("{}")) << "no failure";
        QTest::newRow("204") << FakeResponse::empty(204) << "no failure";
        QTest::newRow("404 with a message")
            << FakeResponse::json(404, QByteArray("{\"message\":\"Topilmadi\",\"code\":7}"))
            << "Website API xatosi: HTTP 404: Topilmadi";
        QTest::newRow("400 without one") << FakeResponse::json(400, QByteArray("{\"code\":7}"))
                                         << "Website API xatosi: HTTP 400";
        QTest::newRow("a trace under 409")
            << FakeResponse::json(409, QByteArray("{\"trace\":\"at com.shop.Sites.save(Sites.java:7)\"}"))
            << "Website API xatosi: HTTP 409";
        QTest::newRow("a proxy's page under 200")
            << FakeResponse::text(200, "<html>502 Bad Gateway</html>", "text/html")
            << "other: Server bilan aloqa yo‘q";
    }
    void theSuccessRule() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, failure);
        m_fixture->server.on("POST", QStringLiteral("/api/websites/w-1/collections"), answer);
        QCOMPARE(failureOf([&] {
                     runTask(m_service->createCollection(QStringLiteral("w-1"), QStringLiteral("k"), QStringLiteral("K"),
                                                         QStringLiteral("{}")));
                 }),
                 failure);
    }

    // Only the server's "none" means the business has no website; any other failed read
    // must not be taken for it, or the builder would offer to create a second site.
    void onlyTheServersNoneIsNoWebsite_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("a record") << 200 << QByteArray("{\"id\":\"w-1\",\"name\":\"Do‘kon\"}") << "w-1";
        QTest::newRow("404: none") << 404 << QByteArray("{\"message\":\"Website not found\"}") << "none";
        QTest::newRow("200 without a body: none") << 200 << QByteArray() << "none";
        QTest::newRow("403 fails") << 403 << QByteArray("{\"message\":\"Ruxsat yo‘q\"}") << "failed";
        QTest::newRow("400 fails") << 400 << QByteArray("{}") << "failed";
        QTest::newRow("500 fails") << 500 << QByteArray("{}") << "failed";
        QTest::newRow("a list fails") << 200 << QByteArray("[]") << "failed";
    }
    void onlyTheServersNoneIsNoWebsite() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        m_fixture->server.on("GET", QStringLiteral("/api/websites/mine/biz-1"),
                             body.isEmpty() ? FakeResponse::empty(status) : FakeResponse::json(status, body));
        QString result;
        try {
            const std::optional<WebsiteRecord> mine = runTask(m_service->getMine(QStringLiteral("biz-1")));
            result = mine ? recordText(*mine, "id") : QStringLiteral("none");
        } catch (const std::exception&) {
            result = QStringLiteral("failed");
        }
        QCOMPARE(result, outcome);
    }

    void listsKeepOnlyTheirObjects() {
        m_fixture->server.on("GET", QStringLiteral("/api/websites/w-1/forms"),
                             FakeResponse::json(200, QByteArray("[{\"formKey\":\"a\"},7,\"x\",{\"formKey\":\"b\"}]")));
        const QList<WebsiteRecord> forms = runTask(m_service->forms(QStringLiteral("w-1")));
        QCOMPARE(forms.size(), 2);
        QCOMPARE(recordText(forms[0], "formKey"), QStringLiteral("a"));
        QCOMPARE(recordText(forms[1], "formKey"), QStringLiteral("b"));
        m_fixture->server.on("GET", QStringLiteral("/api/websites/w-1/collections"),
                             FakeResponse::json(200, QByteArray("{\"items\":[]}")));
        QVERIFY(failureOf([&] { runTask(m_service->collections(QStringLiteral("w-1"))); }).startsWith("Website API"));
    }

    void createSendsTheNameAndAnIdIsOneSegment() {
        m_fixture->server.on("POST", QStringLiteral("/api/websites/biz%2F1"),
                             FakeResponse::json(201, QByteArray("{\"id\":\"w-9\",\"name\":\"Shop\"}")));
        const WebsiteRecord created = runTask(m_service->create(QStringLiteral("biz/1"), QStringLiteral("Shop")));
        QCOMPARE(recordText(created, "id"), QStringLiteral("w-9"));
        const RecordedRequest request = m_fixture->server.requests().last();
        QCOMPARE(request.target, QByteArray("/api/websites/biz%2F1"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.json(), serviceJson("{\"name\":\"Shop\"}"));
    }

    void anImageOfExactly512KbIsSentAndALargerOneIsNot() {
        QTemporaryDir dir;
        const auto write = [&](const QString& name, qint64 size) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray(size, 'x'));
            return PickedFile{file.fileName(), name, size};
        };
        m_fixture->server.on("POST", QStringLiteral("/api/websites/w-1/assets"),
                             FakeResponse::json(200, QByteArray("{\"id\":\"a-1\",\"publicUrl\":\"http://127.0.0.1/a.png\"}")));
        const WebsiteRecord asset = runTask(m_service->uploadAsset(QStringLiteral("w-1"), write("exact.png", 524288)));
        QCOMPARE(recordText(asset, "id"), QStringLiteral("a-1"));
        const RecordedRequest sent = m_fixture->server.requests().last();
        QVERIFY(sent.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QVERIFY(sent.body.contains("name=\"file\"; filename=\"exact.png\""));
        const qsizetype before = m_fixture->server.requests().size();
        QCOMPARE(failureOf([&] { runTask(m_service->uploadAsset(QStringLiteral("w-1"), write("big.png", 524289))); }),
                 QStringLiteral("Rasm 512 KB dan katta bo‘lmasligi kerak"));
        QCOMPARE(m_fixture->server.requests().size(), before);
    }

    // The fixture's client gives up after 2 s of silence; the generator may take longer.
    void generationSendsItsBodyAndWaitsLongerThanOtherRequests() {
        m_fixture->server.on(
            "POST", QStringLiteral("/api/websites/w-1/ai/generate"),
            FakeResponse::json(200, QByteArray("{\"id\":\"w-1\",\"revision\":4,\"aiStatus\":\"BUILD\"}")).withDelay(std::chrono::milliseconds(2600)));
        const WebsiteRecord answer =
            runTask(m_service->generate(QStringLiteral("w-1"), 3, QStringLiteral("Do‘kon sayti"), {}), 20000);
        QCOMPARE(recordText(answer, "aiStatus"), QStringLiteral("BUILD"));
        const RecordedRequest request = m_fixture->server.requests().last();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(request.body, QByteArray("{\"revision\":3,\"prompt\":\"Do‘kon sayti\",\"mediaUrls\":[]}"));
    }

    void publishSendsNoBodyAndACollectionItsThreeTexts() {
        m_fixture->server.on("POST", QStringLiteral("/api/websites/w-1/publish"),
                             FakeResponse::json(200, QByteArray("{\"id\":\"w-1\",\"status\":\"PUBLISHED\"}")));
        QCOMPARE(recordText(runTask(m_service->publish(QStringLiteral("w-1"))), "status"), QStringLiteral("PUBLISHED"));
        QVERIFY(m_fixture->server.requests().last().body.isEmpty());
        m_fixture->server.on("POST", QStringLiteral("/api/websites/w-1/collections"), FakeResponse::empty(204));
        runTask(m_service->createCollection(QStringLiteral("w-1"), QStringLiteral("leads"), QStringLiteral("Lidlar"),
                                            QStringLiteral("{\"fields\":[]}")));
        QCOMPARE(m_fixture->server.requests().last().body,
                 QByteArray("{\"key\":\"leads\",\"label\":\"Lidlar\",\"schemaJson\":\"{\\\"fields\\\":[]}\"}"));
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<WebsiteService> m_service;
};

KAVSAR_TEST_MAIN(TestWebsiteService)
#include "test_website_service.moc"
