#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/repositories/user_repository.h"
#include "features/statistics/forecast/models/growth_forecast_model.h"
#include "features/statistics/forecast/view/growth_forecast_screen.h"
#include "features/statistics/forecast/widgets/forecast_growth_card.h"
#include "features/statistics/forecast/widgets/overall_growth_gauge_widget.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::statistics;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const QString kForecastPath = QStringLiteral("/api/growth-forecast");

// An answer whose sales total is `sum`, so that a test can tell answers apart.
FakeResponse forecastAnswer(double sum, std::chrono::milliseconds delay = 0ms) {
    boost::json::object body{{"businessId", "biz-1"},
                             {"branchId", nullptr},
                             {"period", "1m"},
                             {"tradeCountCurrent", 12},
                             {"tradeCountPrevious", 10},
                             {"tradeCountGrowth", 20.0},
                             {"tradeTotalSumCurrent", sum},
                             {"tradeTotalSumPrevious", 1000.0},
                             {"tradeTotalSumGrowth", -4.0},
                             {"customerCountCurrent", 3}};
    return FakeResponse::json(200, boost::json::value(body)).withDelay(delay);
}

}  // namespace

class TestGrowthForecastScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_users = std::make_unique<UserRepository>(*m_fixture->client, *m_fixture->userStorage);
        m_format = std::make_unique<NumberFormatStore>(m_fixture->preferences());
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b-1"), QStringLiteral("Markaz")),
                               branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor"))});
    }
    void cleanup() {
        delete m_screen.data();
        m_format.reset();
        m_users.reset();
        m_fixture.reset();
    }

    void theFirstLoadAsksForAMonthOfAllBranches() {
        m_fixture->server.on("GET", kForecastPath, forecastAnswer(1250));
        open();
        QCOMPARE(m_fixture->server.lastRequest().target, QByteArray("/api/growth-forecast?businessId=biz-1&period=1m"));
        auto* branches = m_screen->findChild<QComboBox*>(QStringLiteral("forecastBranch"));
        QCOMPARE(branches->count(), 3);
        QCOMPARE(branches->itemText(0), m_fixture->tr->text(QStringLiteral("all")));
        QCOMPARE(branches->itemText(2), QStringLiteral("Chilonzor"));
        auto* periods = m_screen->findChild<QComboBox*>(QStringLiteral("forecastPeriod"));
        QCOMPARE(periods->count(), 5);
        QCOMPARE(periods->currentData().toString(), QStringLiteral("1m"));
        QCOMPARE(periods->itemText(0), m_fixture->tr->text(QStringLiteral("7_days")));
    }

    void choicesGoIntoTheQuery() {
        m_fixture->server.on("GET", kForecastPath, forecastAnswer(1250));
        open();
        choose(QStringLiteral("forecastPeriod"), 2);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server.requestCount(), qsizetype(2), 5000);
        QCOMPARE(m_fixture->server.lastRequest().target, QByteArray("/api/growth-forecast?businessId=biz-1&period=3m"));
        choose(QStringLiteral("forecastBranch"), 2);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server.requestCount(), qsizetype(3), 5000);
        QCOMPARE(m_fixture->server.lastRequest().target,
                 QByteArray("/api/growth-forecast?businessId=biz-1&branchId=b-2&period=3m"));
        choose(QStringLiteral("forecastBranch"), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server.requestCount(), qsizetype(4), 5000);
        QCOMPARE(m_fixture->server.lastRequest().target, QByteArray("/api/growth-forecast?businessId=biz-1&period=3m"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->loading(), 5000);
        QCOMPARE(m_screen->branch(), QString());
    }

    // The gauge, then ten cards in the order of the figures, with the values of the answer.
    void theFiguresAreShown() {
        m_fixture->server.on("GET", kForecastPath, forecastAnswer(1250));
        open();
        QVERIFY(m_screen->findChild<OverallGrowthGaugeWidget*>());
        QCOMPARE(m_screen->findChild<OverallGrowthGaugeWidget*>()->overall(), 8.0);
        const QList<ForecastGrowthCard*> cards = m_screen->findChildren<ForecastGrowthCard*>();
        QCOMPARE(cards.size(), 10);
        const QStringList keys{QStringLiteral("forecast.trade_count"),
                               QStringLiteral("trade_sum"),
                               QStringLiteral("average_check"),
                               QStringLiteral("profit"),
                               QStringLiteral("customers"),
                               QStringLiteral("expense"),
                               QStringLiteral("purchases.title"),
                               QStringLiteral("orders"),
                               QStringLiteral("Buyurtmalar summasi"),
                               QStringLiteral("Ishlab chiqarish")};
        for (int i = 0; i < cards.size(); ++i)
            QCOMPARE(cards[i]->findChild<QLabel*>(QStringLiteral("forecastCardTitle"))->text(),
                     m_fixture->tr->text(keys[i]));
        const QString current = m_fixture->tr->text(QStringLiteral("current"));
        QCOMPARE(cards[1]->findChild<QLabel*>(QStringLiteral("forecastCurrent"))->text(),
                 current + QStringLiteral(": 1 250"));
        QCOMPARE(cards[1]->findChild<ForecastRing*>()->text(), QStringLiteral("-4.0%"));
        QCOMPARE(cards[4]->findChild<QLabel*>(QStringLiteral("forecastCurrent"))->text(),
                 current + QStringLiteral(": 3"));
    }

    // Every failure shows its text in place of the figures, the choices stay usable, and the
    // next choice loads again. The text is the phrase with the server's words, its status or a
    // plain word, in the user's language: never a body, a type name or a reader's words.
    void failuresShowTheirText_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("text");
        const QByteArray json = "application/json";
        const QString phrase = QStringLiteral("O‘sish prognozini olib bo‘lmadi: ");
        const QString noServer = phrase + QStringLiteral("Server bilan aloqa yo‘q");
        QTest::newRow("server error") << "uz" << 500 << QByteArray("{}") << json << phrase + "500";
        QTest::newRow("a period that is a number") << "uz" << 200 << QByteArray("{\"period\": 7}") << json << noServer;
        QTest::newRow("a list") << "uz" << 200 << QByteArray("[]") << json << noServer;
        // A refusal's body is an error, not a record of zeros.
        QTest::newRow("a refusal with an error body")
            << "uz" << 404 << QByteArray("{\"success\": false, \"message\": \"Not found\"}") << json
            << phrase + "Not found";
        QTest::newRow("403 with the real answer's body")
            << "en" << 403 << QByteArray(R"({"period":"7d","overallGrowthPercent":8.0})") << json
            << "Failed to fetch growth forecast: 403";
        QTest::newRow("a stack trace")
            << "ru" << 400
            << QByteArray(R"j({"error":"Bad Request","trace":"java.lang.IllegalStateException\n\tat x(X.java:1)"})j")
            << json << "Не удалось получить прогноз роста: 400";
        QTest::newRow("a proxy's page with 200")
            << "en" << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>") << QByteArray("text/html")
            << "Failed to fetch growth forecast: No connection to the server";
    }
    void failuresShowTheirText() {
        QFETCH(QString, language);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, text);
        const auto restore = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_fixture->tr->setLanguage(language));
        int calls = 0;
        m_fixture->server.on("GET", kForecastPath, [&](const RecordedRequest&) {
            return calls++ == 0 ? FakeResponse::text(status, body, contentType) : forecastAnswer(1250);
        });
        open();
        QVERIFY(m_screen->error().has_value());
        QCOMPARE(*m_screen->error(), text);
        auto* shown = m_screen->findChild<QLabel*>(QStringLiteral("forecastError"));
        QCOMPARE(shown->text(), *m_screen->error());
        QVERIFY(shown->isVisible());
        QVERIFY(m_screen->findChildren<ForecastGrowthCard*>().isEmpty());
        QVERIFY(m_screen->findChild<QComboBox*>(QStringLiteral("forecastPeriod"))->isEnabled());

        choose(QStringLiteral("forecastPeriod"), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->loading() && m_fixture->server.requestCount() == 2, 5000);
        QVERIFY(!m_screen->error().has_value());
        QCOMPARE(m_screen->findChildren<ForecastGrowthCard*>().size(), 10);
    }

    // A slow answer to an older choice arrives after the newer one and changes nothing.
    void theLatestChoiceWins() {
        m_fixture->server.on("GET", kForecastPath, [](const RecordedRequest& request) {
            return request.queryValue(QStringLiteral("period")) == u"7d" ? forecastAnswer(111, 600ms)
                                                                         : forecastAnswer(222);
        });
        open();
        choose(QStringLiteral("forecastPeriod"), 0);
        choose(QStringLiteral("forecastPeriod"), 4);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server.requestCount(), qsizetype(3), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->loading(), 5000);
        QCOMPARE(m_screen->forecast()->tradeTotalSumCurrent, 222.0);
        QTest::qWait(900);
        QCOMPARE(m_screen->forecast()->tradeTotalSumCurrent, 222.0);
        QCOMPARE(m_screen->period(), QStringLiteral("1y"));
        QVERIFY(!m_screen->loading());
    }

    // Closed while its answer is out: the answer arrives to nothing.
    void anAnswerAfterTheScreenClosedIsDropped() {
        m_fixture->server.on("GET", kForecastPath, forecastAnswer(1250, 300ms));
        m_screen = new GrowthForecastScreen(*m_fixture->client, *m_users, *m_fixture->tr, *m_format);
        m_screen->show();
        QVERIFY(m_fixture->server.waitForRequests(1));
        delete m_screen.data();
        QTest::qWait(500);
        QVERIFY(m_screen.isNull());
    }

    // A change of the number format redraws the figures in it.
    void theNumberFormatIsFollowed() {
        m_fixture->server.on("GET", kForecastPath, forecastAnswer(1250.5));
        open();
        runTask(m_format->setOption(NumberFormatOption::dotComma2));
        // The cards drawn before go away with the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<ForecastGrowthCard*> cards = m_screen->findChildren<ForecastGrowthCard*>();
        QCOMPARE(cards.size(), 10);
        QVERIFY(
            cards[1]->findChild<QLabel*>(QStringLiteral("forecastCurrent"))->text().endsWith(QStringLiteral("1.251")));
        QCOMPARE(cards[1]->findChild<ForecastRing*>()->text(), QStringLiteral("-4,0%"));
    }

private:
    void open() {
        m_screen = new GrowthForecastScreen(*m_fixture->client, *m_users, *m_fixture->tr, *m_format);
        m_screen->resize(900, 800);
        m_screen->show();
        QVERIFY(m_fixture->server.waitForRequests(1));
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->loading(), 5000);
    }
    void choose(const QString& box, int index) {
        auto* choice = m_screen->findChild<QComboBox*>(box);
        QVERIFY(choice);
        choice->setCurrentIndex(index);
        Q_EMIT choice->activated(index);
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<NumberFormatStore> m_format;
    QPointer<GrowthForecastScreen> m_screen;
};

KAVSAR_TEST_MAIN(TestGrowthForecastScreen)
#include "test_growth_forecast_screen.moc"
