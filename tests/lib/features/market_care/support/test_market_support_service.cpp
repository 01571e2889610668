// The support conversations and messages as read from whatever the server sends, and the
// service's requests, bodies and refusals against the fake server.

#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/api_client/http/http_types.h"
#include "core/api_client/server_call.h"
#include "features/market_care/support/market_support_service.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::market_care;
using namespace kavsar::testing;

namespace {

boost::json::object supportObjectOf(const char* text) {
    return toolkit::json::parse(std::string_view(text)).as_object();
}

template <typename T>
QString supportFailureOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return supportFailureText(error);
    }
    return {};
}

const QString kServiceMessages = QStringLiteral("/api/market-support/conversations/c-1/messages");

const std::string kServiceSent1 = R"({"message":"Salom","messageType":"TEXT"})";
const std::string kServiceSent2 = R"({"message":"","messageType":"AUDIO","attachmentId":"att-1","durationMs":3000})";

}  // namespace

class TestMarketSupportService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
        m_service = std::make_unique<MarketSupportService>(*m_fixture->client);
    }
    void cleanup() {
        m_service.reset();
        m_fixture.reset();
    }

    void aConversationIsReadForgivingly_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("conversationId");
        QTest::addColumn<QString>("customerName");
        QTest::addColumn<QString>("branchName");  // "-" for none
        QTest::addColumn<qint64>("unreadCount");
        QTest::newRow("id only") << "{\"id\":7}"
                                 << "7"
                                 << "Mijoz"
                                 << "-" << qint64(0);
        QTest::newRow("neither id") << "{\"customerName\":null,\"branchName\":null}"
                                    << ""
                                    << "Mijoz"
                                    << "-" << qint64(0);
        QTest::newRow("conversationId first") << "{\"conversationId\":\"c-1\",\"id\":\"x\",\"unreadCount\":\"12\"}"
                                              << "c-1"
                                              << "Mijoz"
                                              << "-" << qint64(12);
        QTest::newRow("count not a number") << "{\"unreadCount\":\"ko'p\",\"branchName\":\"Chilonzor\"}"
                                            << ""
                                            << "Mijoz"
                                            << "Chilonzor" << qint64(0);
        QTest::newRow("count null") << "{\"unreadCount\":null,\"customerName\":\"Aziza\"}"
                                    << ""
                                    << "Aziza"
                                    << "-" << qint64(0);
        QTest::newRow("count fractional") << "{\"unreadCount\":3.9}"
                                          << ""
                                          << "Mijoz"
                                          << "-" << qint64(3);
        QTest::newRow("count negative fraction") << "{\"unreadCount\":-2.7}"
                                                 << ""
                                                 << "Mijoz"
                                                 << "-" << qint64(-2);
        QTest::newRow("count beyond any number") << "{\"unreadCount\":1e400,\"customerName\":12}"
                                                 << ""
                                                 << "12"
                                                 << "-" << qint64(0);
    }
    void aConversationIsReadForgivingly() {
        QFETCH(QString, json);
        const MarketSupportConversation read =
            MarketSupportConversation::fromJson(supportObjectOf(json.toUtf8().constData()));
        QTEST(read.conversationId, "conversationId");
        QTEST(read.customerName, "customerName");
        QFETCH(QString, branchName);
        QCOMPARE(read.branchName, branchName == u"-" ? std::nullopt : std::optional<QString>(branchName));
        QTEST(read.unreadCount, "unreadCount");
        QCOMPARE(read.lastMessage, QString());
    }

    void aMessageIsReadForgivingly() {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'760'000'000'000);
        const MarketSupportMessage bare = MarketSupportMessage::fromJson(supportObjectOf("{}"), now);
        QCOMPARE(bare.senderType, QStringLiteral("CUSTOMER"));
        QCOMPARE(bare.senderName, QStringLiteral("Mijoz"));
        QCOMPARE(bare.messageType, QStringLiteral("TEXT"));
        QCOMPARE(bare.createdAt, now);
        QVERIFY(!bare.isFromBusiness());
        QVERIFY(!bare.readByCustomer);
        QCOMPARE(bare.attachmentId, std::nullopt);
        QCOMPARE(bare.durationMs, std::nullopt);

        const MarketSupportMessage full = MarketSupportMessage::fromJson(
            supportObjectOf(
                R"({"id":41,"senderType":"BUSINESS","readByCustomer":true,"attachmentId":5,"durationMs":"3000",
                         "messageType":"AUDIO","createdAt":1761000000000})"),
            now);
        QCOMPARE(full.id, QStringLiteral("41"));
        QVERIFY(full.isFromBusiness());
        QVERIFY(full.readByCustomer);
        QCOMPARE(full.attachmentId, std::optional<QString>(QStringLiteral("5")));
        QCOMPARE(full.durationMs, std::optional<qint64>(3000));
        QCOMPARE(full.createdAt.toMSecsSinceEpoch(), 1'761'000'000'000);

        // Only the JSON true reads as true; "business" in lower case is a shopper's message.
        const MarketSupportMessage loose = MarketSupportMessage::fromJson(
            supportObjectOf(R"({"senderType":"business","readByCustomer":"true","durationMs":"uzun"})"), now);
        QVERIFY(!loose.isFromBusiness());
        QVERIFY(!loose.readByCustomer);
        QCOMPARE(loose.durationMs, std::nullopt);
        const MarketSupportMessage fractional =
            MarketSupportMessage::fromJson(supportObjectOf("{\"durationMs\":2500.9}"), now);
        QCOMPARE(fractional.durationMs, std::optional<qint64>(2500));
    }

    void serverTimesBecomeLocalTimes() {
        const std::optional<QDateTime> number = supportDate(boost::json::value(1'761'000'000'000));
        const std::optional<QDateTime> digits = supportDate(boost::json::value("1761000000000"));
        QVERIFY(number && digits);
        QCOMPARE(*number, *digits);
        const std::optional<QDateTime> zoned = supportDate(boost::json::value("2025-10-21T14:30:00+05:00"));
        QVERIFY(zoned);
        QCOMPARE(zoned->toUTC(), QDateTime(QDate(2025, 10, 21), QTime(9, 30), Qt::UTC));
        QCOMPARE(zoned->timeSpec(), Qt::LocalTime);
        QCOMPARE(supportDate(boost::json::value("kecha")), std::nullopt);
        QCOMPARE(supportDate(boost::json::value(nullptr)), std::nullopt);
        // Unreadable times stand at the moment of reading.
        const QDateTime before = QDateTime::currentDateTime();
        const QList<MarketSupportMessage> read =
            readSupportMessages(toolkit::json::parse(std::string_view(R"([{"createdAt":"kecha"}])")));
        QCOMPARE(read.size(), 1);
        QVERIFY(read.first().createdAt >= before && read.first().createdAt <= QDateTime::currentDateTime());
    }

    void listAnswersKeepOnlyObjects() {
        const boost::json::value wrapped = toolkit::json::parse(std::string_view("{\"object\":[]}"));
        QVERIFY(readSupportConversations(wrapped).isEmpty());
        const QList<MarketSupportConversation> read = readSupportConversations(
            toolkit::json::parse(std::string_view(R"(["matn",{"id":"c-2"},null,3,{"id":"c-1"}])")));
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].conversationId, QStringLiteral("c-2"));
        QCOMPARE(read[1].conversationId, QStringLiteral("c-1"));
    }

    void requestsGoToTheirPathsWithTheSession() {
        m_fixture->server.on("GET", QStringLiteral("/api/market-support/business/biz-1/conversations"),
                             FakeResponse::json(200, QByteArray(R"([{"id":"c-1","customerName":"Aziza"}])")));
        const QList<MarketSupportConversation> conversations =
            runTask(m_service->conversations(QStringLiteral("biz-1")));
        QCOMPARE(conversations.size(), 1);
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));

        // An id from data stays one path segment.
        m_fixture->server.route("PUT", Match::Prefix, QStringLiteral("/api/market-support/conversations/"),
                                FakeResponse::empty(200));
        runTask(m_service->markRead(QStringLiteral("a/b?c")));
        QCOMPARE(m_fixture->server.lastRequest().rawPath,
                 QByteArray("/api/market-support/conversations/a%2Fb%3Fc/read"));
        QVERIFY(m_fixture->server.lastRequest().body.isEmpty());
        runTask(m_service->markRead(QString()));
        QCOMPARE(m_fixture->server.lastRequest().rawPath, QByteArray("/api/market-support/conversations//read"));
        const qsizetype sent = m_fixture->server.requestCount();
        QVERIFY(!supportFailureOf(m_service->markRead(QStringLiteral(".."))).isEmpty());
        QCOMPARE(m_fixture->server.requestCount(), sent);
    }

    void refusalsCarryTheServersMessage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::newRow("message") << 404 << QByteArray(R"({"message":"Suhbat topilmadi"})")
                                 << QStringLiteral("Suhbat topilmadi");
        QTest::newRow("empty body") << 404 << QByteArray() << QStringLiteral("Support chat ma’lumoti yuklanmadi");
        QTest::newRow("null message") << 403 << QByteArray(R"({"message":null})")
                                      << QStringLiteral("Support chat ma’lumoti yuklanmadi");
        QTest::newRow("redirect") << 302 << QByteArray("{}") << QStringLiteral("Support chat ma’lumoti yuklanmadi");
    }
    void refusalsCarryTheServersMessage() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server.on("GET", kServiceMessages,
                             body.isEmpty() ? FakeResponse::empty(status) : FakeResponse::json(status, body));
        QTEST(supportFailureOf(m_service->messages(QStringLiteral("c-1"))), "failure");
    }

    // A proxy's page sent with 200 holds no conversations: it fails, not an empty inbox.
    void aProxyPageIsNoList() {
        m_fixture->server.on("GET", kServiceMessages,
                             FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html"));
        QCOMPARE(supportFailureOf(m_service->messages(QStringLiteral("c-1"))),
                 QStringLiteral("Server bilan aloqa yo‘q"));
    }

    void serverFailuresPassAsTheServersFault() {
        m_fixture->server.on("GET", kServiceMessages, FakeResponse::json(503, QByteArray(R"({"message":"band"})")));
        try {
            runTask(m_service->messages(QStringLiteral("c-1")));
            QFAIL("a 503 passed");
        } catch (const ServerFault&) {
        }
    }

    void theSendBodyHoldsOnlyWhatIsGiven() {
        m_fixture->server.on(
            "POST", kServiceMessages,
            FakeResponse::json(201, QByteArray(R"({"id":"m-9","senderType":"BUSINESS","message":"Salom"})")));
        const MarketSupportMessage stored = runTask(m_service->send(
            std::nullopt, QStringLiteral("c-1"), std::nullopt, QStringLiteral("  Salom \n"), QStringLiteral("TEXT")));
        QCOMPARE(stored.id, QStringLiteral("m-9"));
        QVERIFY(stored.isFromBusiness());
        QCOMPARE(toolkit::json::toText(m_fixture->server.lastRequest().json()), kServiceSent1);

        runTask(m_service->send(QStringLiteral("att-1"), QStringLiteral("c-1"), qint64(3000), QString(),
                                QStringLiteral("AUDIO")));
        QCOMPARE(toolkit::json::toText(m_fixture->server.lastRequest().json()), kServiceSent2);

        m_fixture->server.on("POST", kServiceMessages, FakeResponse::json(200, QByteArray("[]")));
        QVERIFY(!supportFailureOf(m_service->send(std::nullopt, QStringLiteral("c-1"), std::nullopt,
                                                  QStringLiteral("x"), QStringLiteral("TEXT")))
                     .isEmpty());
    }

    void anUploadNeedsAnId() {
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"),
                             FakeResponse::json(200, QByteArray(R"({"object":{"id":0}})")));
        QCOMPARE(runTask(m_service->uploadAttachment(QByteArray("PNG!"), QStringLiteral("image/png"),
                                                     QStringLiteral("rasm.png"))),
                 QStringLiteral("0"));
        const RecordedRequest upload = m_fixture->server.lastRequest();
        QVERIFY(upload.header("Content-Type").startsWith("multipart/form-data"));
        QVERIFY(upload.body.contains("name=\"file\"; filename=\"rasm.png\""));
        QVERIFY(upload.body.contains("Content-Type: image/png"));
        QVERIFY(upload.body.contains("PNG!"));

        for (const char* answer : {R"({"object":{}})", R"({"object":{"id":""}})", R"({"object":"x"})", "[]"}) {
            m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"),
                                 FakeResponse::json(200, QByteArray(answer)));
            QCOMPARE(supportFailureOf(m_service->uploadAttachment(QByteArray("x"), QStringLiteral("audio/mp4"),
                                                                  QStringLiteral("v.m4a"))),
                     QStringLiteral("Media fayl saqlanmadi"));
        }
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<MarketSupportService> m_service;
};

KAVSAR_TEST_MAIN(TestMarketSupportService)
#include "test_market_support_service.moc"
