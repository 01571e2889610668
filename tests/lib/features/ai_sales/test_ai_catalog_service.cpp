#include "support/demo/demo_multipart.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/ai_sales/ai_catalog/service/ai_catalog_service.h"
#include "features/ai_sales/common/ai_sales_envelope.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::ai_sales;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

AiCatalogItem readItem(const char* json) {
    return AiCatalogItem::fromJson(toolkit::json::parse(std::string_view(json)));
}

QByteArray written(const AiCatalogItem& item) {
    return toolkit::json::toBytes(boost::json::value(item.toJson()));
}

template <typename Task>
QString failureOf(Task task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return failureText(error);
    }
    return {};
}

const char kTwoItemsAndJunk[] =
    "{\"success\":true,\"object\":[{\"id\":\"a1\",\"name\":\"Kurs\"},3,\"x\",{\"id\":\"a2\",\"name\":\"Yetkazish\"}]}";

}  // namespace

// The AI catalogue's record and its client against the fake server: the lenient reading
// rules, the written body, the envelope judged whatever the status, failed writes, the
// picture upload and the picture address rule.
class TestAiCatalogService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ClientFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-catalog"));
    }

    void readsLeniently() {
        const AiCatalogItem bare = readItem("{\"id\":7,\"name\":\"Kurs\"}");
        QCOMPARE(bare.id, QStringLiteral("7"));
        QVERIFY(bare.showPrice);
        QVERIFY(bare.active);
        QCOMPARE(bare.price, std::nullopt);

        const AiCatalogItem texts = readItem(
            "{\"showPrice\":\"false\",\"active\":false,\"price\":\"12,5\",\"actionCode\":\"   \",\"videoUrl\":\"\","
            "\"description\":\"  foyda  \",\"keywords\":\"a, b\",\"imageIds\":[\"i1\",2]}");
        QVERIFY2(texts.showPrice, "only the JSON false turns it off");
        QVERIFY(!texts.active);
        QCOMPARE(texts.price, 12.5);
        QCOMPARE(texts.actionCode, std::nullopt);
        QCOMPARE(texts.videoUrl, std::nullopt);
        QCOMPARE(texts.description, QStringLiteral("  foyda  "));
        QVERIFY2(texts.keywords.isEmpty(), "only an array gives keywords");
        QCOMPARE(texts.imageIds, (QList<QString>{QStringLiteral("i1"), QStringLiteral("2")}));

        QCOMPARE(readItem("{\"price\":250}").price, 250.0);
        for (const char* unreadable : {"{\"price\":\"abc\"}", "{\"price\":\"\"}", "{\"price\":null}",
                                       "{\"price\":\"nan\"}", "{\"price\":\"inf\"}"})
            QCOMPARE(readItem(unreadable).price, std::nullopt);
    }

    void writesInTheServersOrder() {
        AiCatalogItem item =
            readItem("{\"name\":\"Kurs\",\"price\":1500,\"imageIds\":[\"i1\"],\"imageUrls\":[\"u1\"]}");
        item.businessId = QStringLiteral("biz-1");
        QCOMPARE(written(item),
                 QByteArray("{\"businessId\":\"biz-1\",\"name\":\"Kurs\",\"keywords\":[],\"description\":null,"
                            "\"price\":1500.0,\"actionCode\":null,\"showPrice\":true,\"active\":true,"
                            "\"imageIds\":[\"i1\"],\"videoUrl\":null}"));
        item.id = QStringLiteral("a1");
        QVERIFY(written(item).startsWith("{\"id\":\"a1\","));
    }

    void listsOnlyObjects() {
        m_fixture->server.on("GET", QStringLiteral("/api/ai-catalog-items/business/biz-1"),
                             FakeResponse::json(200, QByteArray(kTwoItemsAndJunk)));
        AiCatalogService service(*m_fixture->client);
        const QList<AiCatalogItem> items = runTask(service.fetchByBusiness(QStringLiteral("biz-1")));
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1].name, QStringLiteral("Yetkazish"));
        QCOMPARE(m_fixture->server.requests().front().header("Authorization"), QByteArray("Bearer tok-catalog"));
    }

    void judgesTheEnvelope_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::newRow("success false with a message")
            << 200 << QByteArray("{\"success\":false,\"message\":\"Ruxsat yo‘q\"}") << QStringLiteral("Ruxsat yo‘q");
        QTest::newRow("success false without a message")
            << 200 << QByteArray("{\"success\":false}") << QStringLiteral("So‘rov bajarilmadi");
        QTest::newRow("success as text") << 200 << QByteArray("{\"success\":\"true\",\"object\":{\"id\":\"a1\"}}")
                                         << QStringLiteral("So‘rov bajarilmadi");
        QTest::newRow("not an object") << 200 << QByteArray("[]") << QStringLiteral("So‘rov bajarilmadi");
        QTest::newRow("404 with success true is a refusal")
            << 404 << QByteArray("{\"success\":true,\"object\":{\"id\":\"a1\"}}")
            << QStringLiteral("So‘rov bajarilmadi: 404");
        // A body that claims success gives no reason for its refusal.
        QTest::newRow("403 with success true and a message")
            << 403 << QByteArray("{\"success\":true,\"message\":\"Ruxsat yo‘q\",\"object\":{\"id\":\"a1\"}}")
            << QStringLiteral("So‘rov bajarilmadi: 403");
        QTest::newRow("403 refusing with the server's reason")
            << 403 << QByteArray("{\"success\":false,\"message\":\"Ruxsat yo‘q\"}") << QStringLiteral("Ruxsat yo‘q");
        QTest::newRow("success without an item")
            << 200 << QByteArray("{\"success\":true,\"object\":null}") << QStringLiteral("Katalog elementi topilmadi");
    }
    void judgesTheEnvelope() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        m_fixture->server.on("GET", QStringLiteral("/api/ai-catalog-items/a1"), FakeResponse::json(status, body));
        AiCatalogService service(*m_fixture->client);
        QCOMPARE(failureOf(service.getById(QStringLiteral("a1"))), failure);
    }

    // An answer cut half-way never reads as a refusal of status 200: no answer came whole.
    void aCutAnswerIsNoStatus() {
        m_fixture->server.on("GET", QStringLiteral("/api/ai-catalog-items/a1"),
                             FakeResponse::cutHalfWay(
                                 FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"id\":\"a1\"}}"))));
        AiCatalogService service(*m_fixture->client);
        const QString failure = failureOf(service.getById(QStringLiteral("a1")));
        QVERIFY2(!failure.isEmpty() && !failure.contains(QStringLiteral("200")), qPrintable(failure));
    }

    // A write the server answered 400 or more was not stored, whatever its body claims.
    void refusedWritesFail() {
        m_fixture->server.on("PUT", QStringLiteral("/api/ai-catalog-items/a1"),
                             FakeResponse::json(409, QByteArray("{\"success\":true,\"object\":{\"id\":\"a1\"}}")));
        m_fixture->server.on("DELETE", QStringLiteral("/api/ai-catalog-items/a1"),
                             FakeResponse::json(403, QByteArray("{\"success\":false,\"message\":\"Taqiqlangan\"}")));
        AiCatalogService service(*m_fixture->client);
        QCOMPARE(failureOf(service.edit(QStringLiteral("a1"), AiCatalogItem{})),
                 QStringLiteral("So‘rov bajarilmadi: 409"));
        QCOMPARE(failureOf(service.deleteItem(QStringLiteral("a1"))), QStringLiteral("Taqiqlangan"));
    }

    void createKeepsWhatWasSentWithoutAnObject() {
        m_fixture->server.on("POST", QStringLiteral("/api/ai-catalog-items"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
        AiCatalogService service(*m_fixture->client);
        AiCatalogItem item;
        item.name = QStringLiteral("Kurs");
        QCOMPARE(runTask(service.create(item)), item);
        const QByteArray body = m_fixture->server.requests().front().body;
        QVERIFY2(!body.contains("imageUrls") && !body.contains("\"id\""), body.constData());
    }

    void uploadsFilesThenReadsAgain() {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("one.png"));
        const QString second = dir.filePath(QStringLiteral("two.jpg"));
        for (const QString& path : {first, second}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(path.toUtf8());
        }
        m_fixture->server.on("POST", QStringLiteral("/api/ai-catalog-items/a%2F1/images"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
        m_fixture->server.on("GET", QStringLiteral("/api/ai-catalog-items/a%2F1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"id\":\"a/1\","
                                                                "\"imageIds\":[\"p1\",\"p2\"]}}")));
        AiCatalogService service(*m_fixture->client);
        const AiCatalogItem item = runTask(service.uploadImages(QStringLiteral("a/1"), {first, second}));
        QCOMPARE(item.imageIds.size(), 2);
        const QList<testing::RecordedRequest> requests = m_fixture->server.requests();
        QCOMPARE(requests.size(), 2);
        const QList<demo::UploadedPart> parts = demo::uploadedParts(requests[0]);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].name, QByteArray("files"));
        QCOMPARE(parts[0].fileName, QByteArray("one.png"));
        QCOMPARE(parts[1].fileName, QByteArray("two.jpg"));
        QCOMPARE(parts[1].data, second.toUtf8());
        QVERIFY2(requests[0].rawPath.endsWith("/a%2F1/images"), requests[0].rawPath.constData());
    }

    void resolvesPictureAddresses_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("address");
        QTest::newRow("absolute, trimmed") << "https://shop.example:8443/api/"
                                           << "   https://cdn.example/p.png "
                                           << "https://cdn.example/p.png";
        QTest::newRow("site root with a port") << "https://shop.example:8443/api/"
                                               << "/api/attachment/download/42"
                                               << "https://shop.example:8443/api/attachment/download/42";
        QTest::newRow("site root without a port") << "https://shop.example/api/"
                                                  << "/api/attachment/download/42"
                                                  << "https://shop.example/api/attachment/download/42";
        QTest::newRow("relative to the base") << "https://shop.example/api/"
                                              << "attachment/download/42"
                                              << "https://shop.example/api/attachment/download/42";
    }
    void resolvesPictureAddresses() {
        QFETCH(QString, base);
        QFETCH(QString, reference);
        QFETCH(QString, address);
        QCOMPARE(AiCatalogService::mediaUrl(reference, QUrl(base)), address);
    }

private:
    std::unique_ptr<testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestAiCatalogService)
#include "test_ai_catalog_service.moc"
