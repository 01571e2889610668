#include "support/demo/demo_multipart.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/ai_sales/beauty_ai/service/beauty_ai_service.h"
#include "features/ai_sales/common/ai_sales_envelope.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QTest>

using namespace kavsar;
using namespace kavsar::ai_sales;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

boost::json::value beautyJson(const QByteArray& json) {
    return toolkit::json::parse(json);
}

QStringList partNames(const testing::RecordedRequest& request) {
    QStringList names;
    for (const demo::UploadedPart& part : demo::uploadedParts(request))
        names.append(QString::fromUtf8(part.name) + QStringLiteral("=") +
                     (part.fileName.isEmpty() ? QString::fromUtf8(part.data) : QString::fromUtf8(part.fileName)));
    return names;
}

PickedFile face() {
    return PickedFile{QStringLiteral("yuz.PNG"), std::nullopt, QByteArray("png-bytes")};
}

}  // namespace

// The beauty AI's readers and its client against the fake server: the tolerant text reader,
// picture references, generation payloads, the three list shapes and the multipart forms.
class TestBeautyAiService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ClientFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-beauty"));
    }

    void readsInstruments() {
        const BeautyInstrument bare = BeautyInstrument::fromJson(beautyJson("{\"id\":1,\"name\":\"Bob\"}"));
        QCOMPARE(bare.type, QStringLiteral("OTHER"));
        QVERIFY(bare.active);
        QCOMPARE(bare.imageRef(), std::nullopt);
        QCOMPARE(BeautyInstrument::fromJson(beautyJson("{\"type\":\"TATTOO\"}")).type, QStringLiteral("TATTOO"));
        QCOMPARE(BeautyInstrument::fromJson(beautyJson("{\"imageUrl\":\"/api/attachment/download/42\"}")).imageRef(),
                 QStringLiteral("42"));
        QCOMPARE(BeautyInstrument::fromJson(beautyJson("{\"photoId\":42}")).imageRef(), QStringLiteral("42"));
        QCOMPARE(
            BeautyInstrument::fromJson(beautyJson("{\"url\":\"https://cdn.example/a.png\",\"photoId\":1}")).imageRef(),
            QStringLiteral("https://cdn.example/a.png"));
        QVERIFY(!BeautyInstrument::fromJson(beautyJson("{\"active\":false}")).active);
    }

    void readsGenerationPayloads() {
        const boost::json::value address = beautyJson("\" https://cdn.example/r.png \"");
        BeautyGenerationResult result = BeautyGenerationResult::fromObject(&address);
        QCOMPARE(result.imageUrl, QStringLiteral("https://cdn.example/r.png"));
        QCOMPARE(result.id, std::nullopt);
        const boost::json::value id = beautyJson("\"att-9\"");
        QCOMPARE(BeautyGenerationResult::fromObject(&id).imageRef(), QStringLiteral("att-9"));
        const boost::json::value number = beautyJson("5");
        QCOMPARE(BeautyGenerationResult::fromObject(&number), BeautyGenerationResult{});
        const boost::json::value object = beautyJson(
            "{\"id\":\"g1\",\"status\":\"FAILED\",\"errorMessage\":\"Yuz topilmadi\",\"generatedPhotoId\":7}");
        result = BeautyGenerationResult::fromObject(&object);
        QVERIFY(result.isFinal());
        QCOMPARE(result.errorMessage, QStringLiteral("Yuz topilmadi"));
        QCOMPARE(result.imageRef(), QStringLiteral("7"));
    }

    void acceptsSupportedPictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("supported");
        QTest::newRow("upper case") << "YUZ.PNG" << true;
        QTest::newRow("jpeg") << "a.b.jpeg" << true;
        QTest::newRow("no dot, named png") << "png" << true;
        QTest::newRow("gif") << "a.gif" << false;
        QTest::newRow("no dot") << "rasm" << false;
    }
    void acceptsSupportedPictures() {
        QFETCH(QString, name);
        QFETCH(bool, supported);
        QCOMPARE(isSupportedBeautyImage(name), supported);
    }

    void findsTheInstrumentList_data() {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("a list") << QByteArray("[{\"name\":\"A\"},7]") << "A";
        QTest::newRow("content") << QByteArray("{\"content\":[{\"name\":\"C\"}]}") << "C";
        QTest::newRow("data") << QByteArray("{\"data\":[{\"name\":\"D\"}]}") << "D";
        QTest::newRow("content wins") << QByteArray("{\"data\":[{\"name\":\"D\"}],\"content\":[{\"name\":\"C\"}]}")
                                      << "C";
        QTest::newRow("none") << QByteArray("{\"items\":[]}") << QString();
    }
    void findsTheInstrumentList() {
        QFETCH(QByteArray, object);
        QFETCH(QString, firstName);
        m_fixture->server.on("GET", QStringLiteral("/api/beauty-ai/instruments/business/biz-1"),
                             FakeResponse::json(200, "{\"success\":true,\"object\":" + object + "}"));
        BeautyAiService service(*m_fixture->client);
        const QList<BeautyInstrument> list = runTask(service.fetchInstruments(QStringLiteral("biz-1")));
        QCOMPARE(list.isEmpty() ? QString() : list.front().name, firstName);
        QVERIFY(m_fixture->server.requests().front().rawQuery.isEmpty());
    }

    void sendsTheForms() {
        m_fixture->server.route("*", testing::Match::Prefix, QStringLiteral("/api/beauty-ai/"),
                                FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"id\":\"g1\"}}")));
        BeautyAiService service(*m_fixture->client);
        const BeautyGenerationResult started =
            runTask(service.generate(QStringLiteral("biz-1"), face(), {}, QStringLiteral("   ")));
        QCOMPARE(started.id, QStringLiteral("g1"));
        runTask(service.generate(QStringLiteral("biz-1"), face(), {QStringLiteral("i2"), QStringLiteral("i1")},
                                 QStringLiteral(" qisqa soch ")));
        runTask(service.editInstrument(false, QStringLiteral("  "), std::nullopt, QStringLiteral("i1"),
                                       QStringLiteral(" Bob "), QStringLiteral("HAIR")));
        runTask(service.createInstrument(true, QStringLiteral("biz-1"), QString(), face(), QStringLiteral("Bob"),
                                         QStringLiteral("HAIR")));
        const QList<testing::RecordedRequest> requests = m_fixture->server.requests();
        QCOMPARE(requests.size(), 4);
        QCOMPARE(partNames(requests[0]), (QStringList{"businessId=biz-1", "faceImage=yuz.PNG"}));
        QCOMPARE(partNames(requests[1]), (QStringList{"businessId=biz-1", "prompt=qisqa soch", "instrumentIds=i2",
                                                      "instrumentIds=i1", "faceImage=yuz.PNG"}));
        QVERIFY(requests[0].body.contains("Content-Type: image/png"));
        QCOMPARE(requests[2].method, QByteArray("PUT"));
        QCOMPARE(partNames(requests[2]), (QStringList{"type=HAIR", "name=Bob", "description=", "active=false"}));
        QCOMPARE(partNames(requests[3]),
                 (QStringList{"businessId=biz-1", "type=HAIR", "name=Bob", "active=true", "file=yuz.PNG"}));
    }

    void refusalsCarryTheServersMessage() {
        m_fixture->server.on("DELETE", QStringLiteral("/api/beauty-ai/instruments/i1"),
                             FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Band\"}")));
        BeautyAiService service(*m_fixture->client);
        try {
            runTask(service.deleteInstrument(QStringLiteral("i1")));
            QFAIL("a refusal is a failure");
        } catch (const std::exception& error) {
            QCOMPARE(failureText(error), QStringLiteral("Band"));
        }
    }

    void downloadsByReference() {
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/42"),
                             FakeResponse::text(200, QByteArray("bytes"), "image/png"));
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/0"), FakeResponse::empty(200));
        BeautyAiService service(*m_fixture->client);
        QCOMPARE(
            runTask(service.downloadAttachment(QStringLiteral("/api/attachment/download/42"), QStringLiteral("x"))),
            QByteArray("bytes"));
        try {
            runTask(service.downloadAttachment(QStringLiteral("0"), QStringLiteral("Yuklab bo‘lmadi")));
            QFAIL("no bytes is a failure");
        } catch (const std::exception& error) {
            QCOMPARE(failureText(error), QStringLiteral("Yuklab bo‘lmadi"));
        }
    }

private:
    std::unique_ptr<testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestBeautyAiService)
#include "test_beauty_ai_service.moc"
