#include "../../core/repositories/b/repository_fixture.h"
#include "settings_test_types.h"
#include "support/main/test_main.h"

#include "core/currency/currency_service.h"
#include "core/storage/persistent_storage.h"
#include "features/settings/currency/currency_service.h"
#include "features/settings/hub/settings_cubit.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar;
using namespace kavsar::settings;

namespace {

const QDateTime kNow = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);

}  // namespace

class TestSettingsServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.startServer());
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(true));
    }
    void init() {
        m_fixture.server().clearRoutes();
        m_fixture.server().clearRequests();
        for (const char* key : {"currencyCourse", "lastFetched", "currencyCourseBusinessId"})
            ApiClient::preferences()->remove(QString::fromLatin1(key));
        runTask(m_fixture.storage().setBusinessId(QStringLiteral("b-1")));
        signIn(true);
    }

    void courseFromServerOrCache_data();
    void courseFromServerOrCache();
    void failedReadKeepsCache();
    void aConfirmedChangeIsTheRateKept();
    void settingsCubit_data();
    void settingsCubit();
    void settingsCubitKeepsOldError();

private:
    void signIn(bool on) {
        std::optional<AccessToken> token;
        if (on) {
            token.emplace();
            token->accessToken = QStringLiteral("tok-1");
            token->tokenType = QStringLiteral("bearer");
        }
        runTask(m_client->tokenStep().setToken(token));
    }
    std::optional<double> fetchCourse() {
        PersistentStorage preferences(ApiClient::preferences());
        kavsar::CurrencyService service(*m_client, preferences, [] { return kNow; });
        return runTask(service.fetchCurrencyCourse());
    }

    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
};

void TestSettingsServices::courseFromServerOrCache_data() {
    QTest::addColumn<std::optional<qint64>>("storedAgoMs");  // none: no time stored
    QTest::addColumn<QString>("storedCourse");               // empty: none stored
    QTest::addColumn<QString>("storedFor");                  // whose rate is stored
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<std::optional<double>>("expected");
    QTest::addColumn<int>("requests");
    const QByteArray fresh = R"({"success":true,"object":{"course":12700}})";
    QTest::newRow("fresh cache") << std::optional<qint64>(86'340'000) << "12650.0"
                                 << "b-1" << fresh << std::optional(12650.0) << 0;
    QTest::newRow("stored in the future") << std::optional<qint64>(-60'000) << "12650.0"
                                          << "b-1" << fresh << std::optional(12650.0) << 0;
    QTest::newRow("exactly a day old") << std::optional<qint64>(86'400'000) << "12650.0"
                                       << "b-1" << fresh << std::optional(12700.0) << 1;
    QTest::newRow("time without course") << std::optional<qint64>(1000) << ""
                                         << "b-1" << fresh << std::optional(12700.0) << 1;
    QTest::newRow("nothing stored") << std::optional<qint64>() << ""
                                    << "b-1" << fresh << std::optional(12700.0) << 1;
    QTest::newRow("success as text") << std::optional<qint64>() << ""
                                     << "b-1" << QByteArray(R"({"success":"TRUE","object":{"course":12800.5}})")
                                     << std::optional(12800.5) << 1;
    QTest::newRow("refused") << std::optional<qint64>() << ""
                             << "b-1" << QByteArray(R"({"success":false,"message":"no"})") << std::optional<double>()
                             << 1;
    QTest::newRow("no course") << std::optional<qint64>() << ""
                               << "b-1" << QByteArray(R"({"success":true,"object":{}})") << std::optional<double>()
                               << 1;
    QTest::newRow("zero rate") << std::optional<qint64>() << ""
                               << "b-1" << QByteArray(R"({"success":true,"object":{"course":0}})")
                               << std::optional<double>() << 1;
    // The session's business changed within the day: the other business's rate is not its own.
    QTest::newRow("another business's rate") << std::optional<qint64>(1000) << "12650.0"
                                             << "b-0" << fresh << std::optional(12700.0) << 1;
    QTest::newRow("rate of no business") << std::optional<qint64>(1000) << "12650.0"
                                         << "" << fresh << std::optional(12700.0) << 1;
}

void TestSettingsServices::courseFromServerOrCache() {
    QFETCH(std::optional<qint64>, storedAgoMs);
    QFETCH(QString, storedCourse);
    QFETCH(QString, storedFor);
    QFETCH(QByteArray, answer);
    QFETCH(std::optional<double>, expected);
    QFETCH(int, requests);
    if (storedAgoMs)
        ApiClient::preferences()->setValue(QStringLiteral("lastFetched"),
                                           QString::number(kNow.toMSecsSinceEpoch() - *storedAgoMs));
    if (!storedCourse.isEmpty())
        ApiClient::preferences()->setValue(QStringLiteral("currencyCourse"), storedCourse);
    if (!storedFor.isEmpty())
        ApiClient::preferences()->setValue(QStringLiteral("currencyCourseBusinessId"), storedFor);
    m_fixture.server().on("GET", "/api/currency/b-1", FakeResponse::json(200, answer));

    QCOMPARE(fetchCourse(), expected);
    QCOMPARE(m_fixture.server().requestCount(), requests);
    if (requests == 0)
        return;
    QCOMPARE(m_fixture.server().lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
    if (expected) {
        // Stored with ".0" on whole values, stamped with the service's clock.
        QCOMPARE(ApiClient::preferences()->value(QStringLiteral("lastFetched")).toString(),
                 QString::number(kNow.toMSecsSinceEpoch()));
        QCOMPARE(ApiClient::preferences()->value(QStringLiteral("currencyCourse")).toString().toDouble(), *expected);
        QCOMPARE(ApiClient::preferences()->value(QStringLiteral("currencyCourseBusinessId")).toString(),
                 QStringLiteral("b-1"));
    }
}

// The day's kept rate is 12 650 when the settings change it to 13 000: the screens that read
// the kept rate get 13 000 without asking, and the open ones hear of it. A refused change
// keeps the rate and tells nothing.
void TestSettingsServices::aConfirmedChangeIsTheRateKept() {
    ApiClient::preferences()->setValue(QStringLiteral("lastFetched"),
                                       QString::number(QDateTime::currentMSecsSinceEpoch()));
    ApiClient::preferences()->setValue(QStringLiteral("currencyCourse"), QStringLiteral("12650.0"));
    ApiClient::preferences()->setValue(QStringLiteral("currencyCourseBusinessId"), QStringLiteral("b-1"));
    QSignalSpy announced(m_client.get(), &ApiClient::dollarRateChanged);
    settings::CurrencyService settingsRate(*m_client);
    PersistentStorage preferences(ApiClient::preferences());
    kavsar::CurrencyService kept(*m_client, preferences);

    m_fixture.server().on("PUT", "/api/currency/b-1", FakeResponse::json(400, QByteArray(R"({"success":false})")));
    QVERIFY(!runTask(settingsRate.updateCurrency(QStringLiteral("b-1"), 12900)));
    QCOMPARE(announced.size(), 0);
    QCOMPARE(runTask(kept.fetchCurrencyCourse()), std::optional<double>(12650));

    m_fixture.server().on("PUT", "/api/currency/b-1",
                          FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"course":13000}})")));
    QVERIFY(runTask(settingsRate.updateCurrency(QStringLiteral("b-1"), 13000)));
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().first().toDouble(), 13000.0);
    m_fixture.server().clearRequests();
    QCOMPARE(runTask(kept.fetchCurrencyCourse()), std::optional<double>(13000));
    QCOMPARE(m_fixture.server().requestCount(), 0);
}

void TestSettingsServices::failedReadKeepsCache() {
    const QString expiredStamp = QString::number(kNow.toMSecsSinceEpoch() - 90'000'000);
    ApiClient::preferences()->setValue(QStringLiteral("lastFetched"), expiredStamp);
    ApiClient::preferences()->setValue(QStringLiteral("currencyCourse"), QStringLiteral("12650.0"));
    m_fixture.server().on("GET", "/api/currency/b-1", FakeResponse::json(500, QByteArray(R"({"message":"down"})")));
    QCOMPARE(fetchCourse(), std::optional<double>());
    QCOMPARE(ApiClient::preferences()->value(QStringLiteral("lastFetched")).toString(), expiredStamp);
    QCOMPARE(ApiClient::preferences()->value(QStringLiteral("currencyCourse")).toString(), QStringLiteral("12650.0"));

    // Without a token nothing is asked.
    m_fixture.server().clearRequests();
    signIn(false);
    QCOMPARE(fetchCourse(), std::optional<double>());
    QCOMPARE(m_fixture.server().requestCount(), 0);
}

void TestSettingsServices::settingsCubit_data() {
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");  // status, saleMinus, hideSell, error
    QTest::newRow("first business")
        << "u-1" << 200
        << QByteArray(R"({"object":[{"id":"b-1","saleMinus":false,"hideSell":true},{"id":"b-2","hideSell":false}]})")
        << "SettingsStatus.success false true -";
    // The session works in b-1, which the server lists second.
    QTest::newRow("session's business")
        << "u-1" << 200
        << QByteArray(
               R"({"object":[{"id":"b-0","saleMinus":true,"hideSell":false},{"id":"b-1","saleMinus":false,"hideSell":true}]})")
        << "SettingsStatus.success false true -";
    QTest::newRow("session's business not listed")
        << "u-1" << 200 << QByteArray(R"({"object":[{"id":"b-0","saleMinus":false,"hideSell":true}]})")
        << "SettingsStatus.success true false -";
    QTest::newRow("missing flags") << "u-1" << 200 << QByteArray(R"({"object":[{"id":"b-1"}]})")
                                   << "SettingsStatus.success true false -";
    QTest::newRow("snake case hide") << "u-1" << 200
                                     << QByteArray(R"({"object":[{"id":"b-1","hide_sell":true,"saleMinus":null}]})")
                                     << "SettingsStatus.success true true -";
    QTest::newRow("no business") << "u-1" << 200 << QByteArray(R"({"object":[]})")
                                 << "SettingsStatus.success true false -";
    QTest::newRow("refused") << "u-1" << 404 << QByteArray(R"({"message":"no"})")
                             << "SettingsStatus.error true false Ma'lumot olishda xatolik: 404";
    // A 200 that holds no list is told in plain words, not by what the reader found.
    QTest::newRow("no list") << "u-1" << 200 << QByteArray(R"({"object":{"id":"b-1"}})")
                             << "SettingsStatus.error true false Server bilan aloqa yo‘q";
    QTest::newRow("no user") << "" << 200 << QByteArray(R"({"object":[]})")
                             << "SettingsStatus.error true false User ID topilmadi!";
}

void TestSettingsServices::settingsCubit() {
    QFETCH(QString, userId);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    ApiClient::preferences()->setValue(QStringLiteral("__user_id__"), userId);
    m_fixture.server().on("GET", "/api/business/myAllBusiness", FakeResponse::json(status, answer));
    SettingsCubit cubit(*m_client);
    runTask(cubit.fetchSaleMinusWithUserId());
    const SettingsState& state = cubit.state();
    QCOMPARE(QStringLiteral("%1 %2 %3 %4")
                 .arg(toString(state.status), yesNo(state.saleMinus), yesNo(state.hideSell),
                      state.errorMessage.value_or(QStringLiteral("-"))),
             expected);
    if (!userId.isEmpty())
        QCOMPARE(m_fixture.server().lastRequest().target, QByteArray("/api/business/myAllBusiness?userId=u-1"));
}

void TestSettingsServices::settingsCubitKeepsOldError() {
    SettingsCubit cubit(*m_client);
    signIn(false);
    runTask(cubit.fetchSaleMinus(QStringLiteral("u-1")));
    QCOMPARE(cubit.state().errorMessage, std::optional(QStringLiteral("Token mavjud emas!")));
    signIn(true);
    m_fixture.server().on("GET", "/api/business/myAllBusiness",
                          FakeResponse::json(200, QByteArray(R"({"object":[{"id":"b-1","hideSell":true}]})")));
    runTask(cubit.fetchSaleMinus(QStringLiteral("u-1")));
    QCOMPARE(toString(cubit.state().status), QStringLiteral("SettingsStatus.success"));
    QVERIFY(cubit.state().hideSell);
    QCOMPARE(cubit.state().errorMessage, std::optional(QStringLiteral("Token mavjud emas!")));
}

KAVSAR_TEST_MAIN(TestSettingsServices)
#include "test_settings_services.moc"
