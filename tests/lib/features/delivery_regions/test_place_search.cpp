#include "support/http/client_fixture.h"
#include "support/http/fake_address_search.h"
#include "support/main/test_main.h"

#include "features/delivery_regions/service/place_search.h"

#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::delivery_regions;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

constexpr auto kDelay = 50ms;

}  // namespace

class TestPlaceSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        // Signed in, so a token exists that must not leak to the third party.
        m_fixture->signIn(QStringLiteral("secret-token"));
        serveAddressSearch(m_fixture->server, tashkentPlaces());
        m_search =
            std::make_unique<PlaceSearch>(m_fixture->server.url(), QStringLiteral("kavsar-test/1.0 (regions)"), kDelay);
    }
    void cleanup() {
        m_search.reset();
        m_fixture.reset();
    }

    void typingSendsOneRequestForTheLastTextWithTheSettingsUserAgentAndNoToken() {
        QSignalSpy found(m_search.get(), &PlaceSearch::found);
        m_search->search(QStringLiteral("c"));
        m_search->search(QStringLiteral("ch"));
        m_search->search(QStringLiteral("chilonzor"));
        QVERIFY(found.wait(2000));
        QTest::qWait(3 * kDelay.count());
        const QList<RecordedRequest> sent = m_fixture->server.requests();
        QCOMPARE(sent.size(), 1);
        const RecordedRequest& request = sent.first();
        QCOMPARE(request.path, QStringLiteral("/search"));
        QCOMPARE(request.queryItems, (QList<std::pair<QString, QString>>{
                                         {"q", "chilonzor"}, {"format", "json"}, {"polygon_geojson", "1"}}));
        QCOMPARE(request.header("User-Agent"), QByteArray("kavsar-test/1.0 (regions)"));
        QVERIFY(!request.hasHeader("Authorization"));
        QVERIFY(!request.body.contains("secret-token") && !request.target.contains("secret-token"));
        QCOMPARE(found.size(), 1);
        const auto places = found.first().first().value<QList<Place>>();
        QCOMPARE(places.size(), 1);
        QCOMPARE(places.first().displayName, QStringLiteral("Chilonzor tumani, Toshkent, O‘zbekiston"));
        QCOMPARE(places.first().outline.size(), 5);
        QVERIFY(qFuzzyCompare(places.first().outline.first().latitude, 41.2556));
        QVERIFY(qFuzzyCompare(places.first().outline.first().longitude, 69.1834));
    }

    void textWithQueryCharactersStaysOneValue() {
        QSignalSpy found(m_search.get(), &PlaceSearch::found);
        m_search->search(QStringLiteral("a&b=c+d #1"));
        QVERIFY(found.wait(2000));
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("q")), QStringLiteral("a&b=c+d #1"));
        QCOMPARE(m_fixture->server.lastRequest().queryItems.size(), 3);
    }

    void onlyTheNewestAnswerIsShown() {
        m_fixture->server.on("GET", QStringLiteral("/search"), [](const RecordedRequest& request) {
            const QString asked = request.queryValue(QStringLiteral("q"));
            boost::json::array places{boost::json::object{{"display_name", toolkit::json::toJsonString(asked)}}};
            FakeResponse answer = FakeResponse::json(200, boost::json::value(std::move(places)));
            // The older question is answered last.
            if (asked == u"yunus")
                answer.withDelay(400ms);
            return answer;
        });
        QSignalSpy found(m_search.get(), &PlaceSearch::found);
        QSignalSpy failed(m_search.get(), &PlaceSearch::failed);
        m_search->search(QStringLiteral("yunus"));
        QVERIFY(m_fixture->server.waitForRequests(1));
        m_search->search(QStringLiteral("yunusobod"));
        QVERIFY(found.wait(2000));
        QTest::qWait(600);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().first().value<QList<Place>>().first().displayName, QStringLiteral("yunusobod"));
        QCOMPARE(failed.size(), 0);
    }

    void clearingDropsThePendingQuestion() {
        QSignalSpy found(m_search.get(), &PlaceSearch::found);
        QSignalSpy cleared(m_search.get(), &PlaceSearch::cleared);
        m_search->search(QStringLiteral("chorsu"));
        m_search->search(QString());
        QCOMPARE(cleared.size(), 1);
        QTest::qWait(4 * kDelay.count());
        QCOMPARE(m_fixture->server.requestCount(), 0);
        QCOMPARE(found.size(), 0);
    }

    void outlinesOnlyFromPolygons() {
        QSignalSpy found(m_search.get(), &PlaceSearch::found);
        m_search->search(QStringLiteral("chorsu"));
        QVERIFY(found.wait(2000));
        const auto places = found.first().first().value<QList<Place>>();
        QCOMPARE(places.size(), 1);
        QVERIFY(places.first().outline.isEmpty());
    }

    void answersThatAreNoPlaces_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refusal");
        QTest::newRow("201 is a refusal") << 201 << QByteArray("[]") << true;
        QTest::newRow("204 is a refusal") << 204 << QByteArray() << true;
        QTest::newRow("404 is an error") << 404 << QByteArray("[]") << false;
        QTest::newRow("503 is an error") << 503 << QByteArray("[]") << false;
        QTest::newRow("a 200 that is no list is an error") << 200 << QByteArray(R"({"error":"x"})") << false;
    }
    void answersThatAreNoPlaces() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, refusal);
        m_fixture->server.on("GET", QStringLiteral("/search"),
                             body.isEmpty() ? FakeResponse::empty(status) : FakeResponse::json(status, body));
        QSignalSpy found(m_search.get(), &PlaceSearch::found);
        QSignalSpy refused(m_search.get(), &PlaceSearch::refused);
        QSignalSpy failed(m_search.get(), &PlaceSearch::failed);
        m_search->search(QStringLiteral("x"));
        QTRY_COMPARE_WITH_TIMEOUT(refused.size() + failed.size(), 1, 2000);
        QCOMPARE(refused.size(), refusal ? 1 : 0);
        QCOMPARE(found.size(), 0);
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<PlaceSearch> m_search;
};

KAVSAR_TEST_MAIN(TestPlaceSearch)
#include "test_place_search.moc"
