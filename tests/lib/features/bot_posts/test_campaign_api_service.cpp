#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/bot_posts/campaigns/campaign_api_service.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::bot_posts;
using namespace kavsar::testing;

namespace {

boost::json::value campaignJson(const QByteArray& text) {
    return toolkit::json::parse(text);
}

template <typename Run>
QString campaignFailure(Run run) {
    try {
        runTask(run());
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("<none>");
}

const QByteArray kZeroSummary =
    "{\"totalClicks\":0,\"totalBotStarts\":0,\"totalJoinsGroup\":0,\"totalJoinsChannel\":0,\"totalUniqueUsers\":0,"
    "\"totalAudience\":0,\"totalUniqueClicks\":0,\"totalCustomers\":0,\"totalTrades\":0,\"tradesTotalSum\":0,"
    "\"tradesTotalProfit\":0,\"roas\":null,\"paybackPercent\":null,\"cac\":null,\"aov\":null,\"profitMargin\":null,"
    "\"currency\":\"UZS\"}";

}  // namespace

class TestCampaignApiService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
        m_service = std::make_unique<CampaignApiService>(*m_fixture->client);
    }
    void cleanup() {
        m_service.reset();
        m_fixture.reset();
    }

    void summaryTakesTheFirstPresentKey_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("alternates, text and null")
            << QByteArray("{\"clicks\":10,\"botStarts\":\"3\",\"joinsGroup\":null,\"totalJoinsGroup\":4}")
            << QByteArray("{\"totalClicks\":10,\"totalBotStarts\":3,\"totalJoinsGroup\":4,\"totalJoinsChannel\":0,"
                          "\"totalUniqueUsers\":0,\"totalAudience\":0,\"totalUniqueClicks\":0,\"totalCustomers\":0,"
                          "\"totalTrades\":0,\"tradesTotalSum\":0,\"tradesTotalProfit\":0,\"roas\":null,"
                          "\"paybackPercent\":null,\"cac\":null,\"aov\":null,\"profitMargin\":null,\"currency\":\"UZS\"}");
        QTest::newRow("zero wins over the alternate, a word reads 0, money stays real")
            << QByteArray("{\"totalClicks\":0,\"clicks\":9,\"roas\":\"n/a\",\"tradesTotalSum\":\"1500.5\","
                          "\"cac\":2.5,\"currency\":\"USD\"}")
            << QByteArray("{\"totalClicks\":0,\"totalBotStarts\":0,\"totalJoinsGroup\":0,\"totalJoinsChannel\":0,"
                          "\"totalUniqueUsers\":0,\"totalAudience\":0,\"totalUniqueClicks\":0,\"totalCustomers\":0,"
                          "\"totalTrades\":0,\"tradesTotalSum\":1500.5,\"tradesTotalProfit\":0,\"roas\":0,"
                          "\"paybackPercent\":null,\"cac\":2.5,\"aov\":null,\"profitMargin\":null,\"currency\":\"USD\"}");
        QTest::newRow("empty") << QByteArray("{}") << kZeroSummary;
    }
    void summaryTakesTheFirstPresentKey() {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, expected);
        m_fixture->server.on("GET", QStringLiteral("/api/campaigns/summary"), FakeResponse::json(200, answer));
        const boost::json::object summary = runTask(m_service->summary(QStringLiteral("b-1")));
        QCOMPARE(QByteArray::fromStdString(toolkit::json::toText(summary)), expected);
        QCOMPARE(m_fixture->server.lastRequest().rawQuery, QByteArray("businessId=b-1"));
    }

    void summaryNeedsA200WithAnObject_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the text of an object") << 200 << QByteArray("{\"totalClicks\":2}") << QByteArray("text/plain")
                                               << "<none>";
        QTest::newRow("text that is no JSON") << 200 << QByteArray("oops") << QByteArray("text/plain")
                                              << "Exception: JSON parse error: summary response is not valid JSON";
        QTest::newRow("a list") << 200 << QByteArray("[]") << QByteArray("application/json")
                                << "Exception: Invalid summary payload: 200";
        QTest::newRow("a 404 with a message is no summary of zeros")
            << 404 << QByteArray("{\"message\":\"not found\"}") << QByteArray("application/json")
            << "Exception: Invalid summary payload: 404";
    }
    void summaryNeedsA200WithAnObject() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(QString, expected);
        m_fixture->server.on("GET", QStringLiteral("/api/campaigns/summary"), FakeResponse::text(status, body, type));
        QCOMPARE(campaignFailure([&] { return m_service->summary(QStringLiteral("b")); }), expected);
    }

    void listAndLookupsNeedA200OfTheirShape() {
        m_fixture->server.on("GET", QStringLiteral("/api/campaigns"),
                             FakeResponse::json(200, QByteArray("[{\"name\":\"A\"},{\"name\":\"B\"}]")));
        const QList<boost::json::object> campaigns = runTask(m_service->list(QStringLiteral("b")));
        QCOMPARE(campaigns.size(), 2);
        QCOMPARE(toolkit::json::toText(campaigns[1]), std::string("{\"name\":\"B\"}"));
        m_fixture->server.on("GET", QStringLiteral("/api/campaigns"), FakeResponse::json(200, QByteArray("{}")));
        QCOMPARE(campaignFailure([&] { return m_service->list(QStringLiteral("b")); }),
                 QStringLiteral("Exception: Yaroqsiz javob: 200"));
        m_fixture->server.on("GET", QStringLiteral("/api/campaigns"), FakeResponse::json(404, QByteArray("[]")));
        QCOMPARE(campaignFailure([&] { return m_service->list(QStringLiteral("b")); }),
                 QStringLiteral("Exception: Yaroqsiz javob: 404"));
        m_fixture->server.on("GET", QStringLiteral("/api/business/b/telegram-settings"),
                             FakeResponse::json(403, QByteArray("{}")));
        QCOMPARE(campaignFailure([&] { return m_service->getTelegramSettings(QStringLiteral("b")); }),
                 QStringLiteral("Exception: Settings topilmadi: 403"));
        m_fixture->server.on("GET", QStringLiteral("/api/social/telegram/binding/b"),
                             FakeResponse::json(200, QByteArray("{\"allowedGroupId\":0}")));
        QCOMPARE(toolkit::json::toText(runTask(m_service->getBinding(QStringLiteral("b")))),
                 std::string("{\"allowedGroupId\":0}"));
    }

    void createSendsTheBodyAsItIsAndNeedsA200() {
        m_fixture->server.on("POST", QStringLiteral("/api/campaigns"),
                             FakeResponse::json(400, QByteArray("{\"message\":\"name required\"}")));
        boost::json::object body;
        body["businessId"] = "b";
        body["name"] = "Instagram";
        body["destinationType"] = "BOT";
        QCOMPARE(campaignFailure([&] { return m_service->create(body); }),
                 QStringLiteral("Exception: Yaratilmadi: name required"));
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"businessId\":\"b\",\"name\":\"Instagram\",\"destinationType\":\"BOT\"}"));
        m_fixture->server.on("POST", QStringLiteral("/api/campaigns"), FakeResponse::json(201, QByteArray("{\"id\":1}")));
        // The body is never the failure's words: it may hold a record or a stack trace.
        QCOMPARE(campaignFailure([&] { return m_service->create(body); }), QStringLiteral("Exception: Yaratilmadi: 201"));
        m_fixture->server.on("POST", QStringLiteral("/api/campaigns"),
                             FakeResponse::json(400, QByteArray("{\"trace\":\"at com.shop.Campaigns\",\"id\":1}")));
        QCOMPARE(campaignFailure([&] { return m_service->create(body); }), QStringLiteral("Exception: Yaratilmadi: 400"));
    }

    void valueReaders() {
        QCOMPARE(asInt(nullptr), 0);
        const boost::json::value real = 7.9;
        QCOMPARE(asInt(&real), 7);
        const boost::json::value negative = -7.9;
        QCOMPARE(asInt(&negative), -7);
        const boost::json::value text42 = "42";
        QCOMPARE(asInt(&text42), 42);
        const boost::json::value text42real = "4.2";
        QCOMPARE(asInt(&text42real), 0);
        QCOMPARE(asDouble(&text42real), 4.2);
        const boost::json::value infinity = "inf";
        QCOMPARE(asDouble(&infinity), 0.0);
        QCOMPARE(typeFrom(campaignJson("{\"type\":\"channel\"}").as_object()), QStringLiteral("CHANNEL"));
        QCOMPARE(typeFrom(campaignJson("{\"destinationType\":\"ads\",\"type\":\"BOT\"}").as_object()), QStringLiteral("LINK"));
        QCOMPARE(typeFrom(boost::json::object()), QStringLiteral("LINK"));
        const boost::json::value percent = "33.36";
        QCOMPARE(fmtPercent(&percent), QStringLiteral("33.4%"));
        const boost::json::value seven = 7;
        QCOMPARE(fmtPercent(&seven), QStringLiteral("7.0%"));
        QCOMPARE(fmtPercent(nullptr), QStringLiteral("0.0%"));
        const boost::json::value money = -2.5;
        QCOMPARE(fmtMoney(&money), QStringLiteral("-2.50"));
        const boost::json::value word = "abc";
        QCOMPARE(fmtMoney(&word), QStringLiteral("0.00"));
        QCOMPARE(numberOnly(&percent), std::nullopt);
        QCOMPARE(numberOnly(&seven), std::optional<double>(7.0));
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<CampaignApiService> m_service;
};

KAVSAR_TEST_MAIN(TestCampaignApiService)
#include "test_campaign_api_service.moc"
