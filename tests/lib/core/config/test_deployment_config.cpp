#include "core/config/deployment_config.h"
#include "support/main/test_main.h"

#include <QProcessEnvironment>
#include <QTest>

using kavsar::DeploymentConfig;
using kavsar::ProbeTarget;

class TestDeploymentConfig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void productDefaultsAreHttpsWithApiPath();
    void derivesWebSocketEndpoint_data();
    void derivesWebSocketEndpoint();
    void environmentOverridesEverySetting();
    void parsesProbeTargets_data();
    void parsesProbeTargets();
    void refusesUnusableValues_data();
    void refusesUnusableValues();
    void listsEveryAddressOnce();
    void reportsSettingsOutsideLoopback();
    void plainHttpOnlyForLoopbackOrANamedHost_data();
    void plainHttpOnlyForLoopbackOrANamedHost();
    void tellsLoopbackAddresses_data();
    void tellsLoopbackAddresses();
    void testProcessIsLoopbackOnly();
};

void TestDeploymentConfig::productDefaultsAreHttpsWithApiPath() {
    const DeploymentConfig config = DeploymentConfig::productDefaults();
    QCOMPARE(config.apiBase.scheme(), QStringLiteral("https"));
    QCOMPARE(config.apiBase.path(), QStringLiteral("/api/"));
    QCOMPARE(config.webSocketEndpoint.scheme(), QStringLiteral("wss"));
    QCOMPARE(config.webSocketEndpoint.path(), QStringLiteral("/ws"));
    QCOMPARE(config.probeTargets.size(), 6);
    for (const ProbeTarget& target : config.probeTargets)
        QCOMPARE(target.port, quint16(53));
    // The defaults are public addresses: every one of them is outside loopback.
    QVERIFY(config.nonLoopbackSettings().contains(QStringLiteral("KAVSAR_API_BASE")));
    QVERIFY(config.nonLoopbackSettings().contains(QStringLiteral("KAVSAR_PROBE_TARGETS")));
}

void TestDeploymentConfig::derivesWebSocketEndpoint_data() {
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("ws");
    QTest::newRow("https") << "https://shop.example/api/"
                           << "wss://shop.example/ws";
    QTest::newRow("http with port") << "http://127.0.0.1:8080/api/"
                                    << "ws://127.0.0.1:8080/ws";
    QTest::newRow("prefix kept") << "https://h.example/v2/api/"
                                 << "wss://h.example/v2/ws";
}

void TestDeploymentConfig::derivesWebSocketEndpoint() {
    QFETCH(QString, api);
    QFETCH(QString, ws);
    QCOMPARE(DeploymentConfig::webSocketFor(QUrl(api)), QUrl(ws));
    const DeploymentConfig config = DeploymentConfig::fromEnvironment({QStringLiteral("KAVSAR_API_BASE=") + api});
    QCOMPARE(config.webSocketEndpoint, QUrl(ws));
    // The staff chat's handshake carries the bearer token too: it goes to the configured server.
    QCOMPARE(config.chatWebSocketEndpoint, QUrl(ws));
}

void TestDeploymentConfig::environmentOverridesEverySetting() {
    const DeploymentConfig config = DeploymentConfig::fromEnvironment({
        QStringLiteral("KAVSAR_API_BASE=http://127.0.0.1:4000/api"),
        QStringLiteral("KAVSAR_WS_ENDPOINT=ws://127.0.0.1:4001/ws"),
        QStringLiteral("KAVSAR_PROBE_TARGETS=127.0.0.1:53"),
        QStringLiteral("KAVSAR_CHAT_COMPLETION_BASE=http://127.0.0.1:1/"),
        QStringLiteral("KAVSAR_IDENTITY_PROVIDER_BASE=http://127.0.0.1:2/"),
        QStringLiteral("KAVSAR_TELEGRAM_LOGIN_BASE=http://127.0.0.1:3/"),
        QStringLiteral("KAVSAR_MAP_TILES_BASE=http://127.0.0.1:4/"),
        QStringLiteral("KAVSAR_ADDRESS_SEARCH_BASE=http://127.0.0.1:5/"),
        QStringLiteral("KAVSAR_WEB_SHOP_BASE=http://127.0.0.1:6/"),
        QStringLiteral("KAVSAR_GOOGLE_MAPS_BASE=http://127.0.0.1:7/"),
        QStringLiteral("KAVSAR_YANDEX_MAPS_BASE=http://127.0.0.1:8/"),
        QStringLiteral("KAVSAR_TELEGRAM_WEB_BASE=http://127.0.0.1:10/"),
        QStringLiteral("KAVSAR_VIDEO_PLAYER_BASE=http://127.0.0.1:11/"),
        QStringLiteral("KAVSAR_CHAT_WS_ENDPOINT=ws://127.0.0.1:12/ws"),
        QStringLiteral("KAVSAR_TELEGRAM_BOT_ID=42"),
        QStringLiteral("KAVSAR_GOOGLE_CLIENT_ID=client"),
        QStringLiteral("KAVSAR_ADDRESS_SEARCH_USER_AGENT=kavsar-test/2.0"),
        QStringLiteral("KAVSAR_SUPPORT_ACCOUNT_ID=support"),
    });
    QCOMPARE(config.apiBase, QUrl(QStringLiteral("http://127.0.0.1:4000/api/")));  // trailing "/" added
    QCOMPARE(config.webSocketEndpoint, QUrl(QStringLiteral("ws://127.0.0.1:4001/ws")));
    QCOMPARE(config.probeTargets, (QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), 53}}));
    QCOMPARE(config.chatCompletionBase.port(), 1);
    QCOMPARE(config.webShopBase.port(), 6);
    QCOMPARE(config.googleMapsBase.port(), 7);
    QCOMPARE(config.yandexMapsBase.port(), 8);
    QCOMPARE(config.telegramWebBase.port(), 10);
    QCOMPARE(config.videoPlayerBase.port(), 11);
    // The chat's endpoint, set, is its own: the REST base and the other socket leave it alone.
    QCOMPARE(config.chatWebSocketEndpoint, QUrl(QStringLiteral("ws://127.0.0.1:12/ws")));
    QCOMPARE(config.telegramBotId, QStringLiteral("42"));
    QCOMPARE(config.googleClientId, QStringLiteral("client"));
    QCOMPARE(config.addressSearchUserAgent, QStringLiteral("kavsar-test/2.0"));
    QCOMPARE(config.supportAccountId, QStringLiteral("support"));
    QVERIFY(config.nonLoopbackSettings().isEmpty());
}

void TestDeploymentConfig::parsesProbeTargets_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<ProbeTarget>>("targets");
    QTest::newRow("one") << "127.0.0.1:9" << QList<ProbeTarget>{{"127.0.0.1", 9}};
    QTest::newRow("list with blanks") << " 127.0.0.1:1 , localhost:2 "
                                      << QList<ProbeTarget>{{"127.0.0.1", 1}, {"localhost", 2}};
    QTest::newRow("ipv6") << "[::1]:53,::1:54" << QList<ProbeTarget>{{"::1", 53}, {"::1", 54}};
}

void TestDeploymentConfig::parsesProbeTargets() {
    QFETCH(QString, text);
    QFETCH(QList<ProbeTarget>, targets);
    const DeploymentConfig config = DeploymentConfig::fromEnvironment({QStringLiteral("KAVSAR_PROBE_TARGETS=") + text});
    QCOMPARE(config.probeTargets, targets);
}

void TestDeploymentConfig::refusesUnusableValues_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("relative base") << "KAVSAR_API_BASE=api/";
    QTest::newRow("ftp base") << "KAVSAR_API_BASE=ftp://127.0.0.1/api/";
    QTest::newRow("target without port") << "KAVSAR_PROBE_TARGETS=127.0.0.1";
    QTest::newRow("port zero") << "KAVSAR_PROBE_TARGETS=127.0.0.1:0";
    QTest::newRow("port too large") << "KAVSAR_PROBE_TARGETS=127.0.0.1:70000";
    QTest::newRow("no targets") << "KAVSAR_PROBE_TARGETS=,";
    QTest::newRow("service not absolute") << "KAVSAR_MAP_TILES_BASE=tiles";
    QTest::newRow("certificate authorities unreadable") << "KAVSAR_CA_CERTIFICATES=/nonexistent/shop-ca.pem";
    QTest::newRow("position from a web address") << "KAVSAR_POSITION_SOURCE=http://127.0.0.1:10110/";
    QTest::newRow("position socket without port") << "KAVSAR_POSITION_SOURCE=socket://127.0.0.1";
    QTest::newRow("position serial without port") << "KAVSAR_POSITION_SOURCE=serial:";
}

void TestDeploymentConfig::refusesUnusableValues() {
    QFETCH(QString, line);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DeploymentConfig::fromEnvironment({line}));
}

// The server's addresses carry the password and the bearer token: plain http or ws is refused
// at start unless the host is this machine's or the shop named it; its message names the
// setting and what to do.
void TestDeploymentConfig::plainHttpOnlyForLoopbackOrANamedHost_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("refused");  // the setting named in the refusal, empty when accepted
    QTest::newRow("https elsewhere") << QStringList{"KAVSAR_API_BASE=https://shop.example/api/"} << "";
    QTest::newRow("http on loopback") << QStringList{"KAVSAR_API_BASE=http://127.0.0.1:8080/api/"} << "";
    QTest::newRow("http on localhost") << QStringList{"KAVSAR_API_BASE=http://localhost:8080/api/"} << "";
    QTest::newRow("http elsewhere") << QStringList{"KAVSAR_API_BASE=http://shop.example/api/"} << "KAVSAR_API_BASE";
    QTest::newRow("http elsewhere, the host named")
        << QStringList{"KAVSAR_API_BASE=http://shop.example/api/",
                       "KAVSAR_ALLOW_PLAIN_HTTP=other.example, SHOP.example"}
        << "";
    QTest::newRow("http elsewhere, another host named")
        << QStringList{"KAVSAR_API_BASE=http://shop.example/api/", "KAVSAR_ALLOW_PLAIN_HTTP=other.example"}
        << "KAVSAR_API_BASE";
    QTest::newRow("ws socket elsewhere") << QStringList{"KAVSAR_WS_ENDPOINT=ws://shop.example/ws"}
                                         << "KAVSAR_WS_ENDPOINT";
    QTest::newRow("chat socket elsewhere")
        << QStringList{"KAVSAR_API_BASE=https://shop.example/api/", "KAVSAR_CHAT_WS_ENDPOINT=ws://chat.example/ws"}
        << "KAVSAR_CHAT_WS_ENDPOINT";
}

void TestDeploymentConfig::plainHttpOnlyForLoopbackOrANamedHost() {
    QFETCH(QStringList, environment);
    QFETCH(QString, refused);
    try {
        DeploymentConfig::fromEnvironment(environment);
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    } catch (const std::invalid_argument& error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(!refused.isEmpty(), qPrintable(message));
        QVERIFY2(message.startsWith(refused + u':'), qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("KAVSAR_ALLOW_PLAIN_HTTP")), qPrintable(message));
    }
}

void TestDeploymentConfig::listsEveryAddressOnce() {
    // The product reaches each address of the list but the password bot, which has no default;
    // nonLoopbackSettings() walks the same list, so both name the same settings in one order.
    QStringList named;
    for (const kavsar::AddressSetting& setting : DeploymentConfig::addressSettings())
        named << QLatin1String(setting.variable);
    QCOMPARE(named.first(), QStringLiteral("KAVSAR_API_BASE"));
    QCOMPARE(named.removeDuplicates(), 0);
    named.removeOne(QStringLiteral("KAVSAR_PASSWORD_BOT_URL"));
    QCOMPARE(DeploymentConfig::productDefaults().nonLoopbackSettings(), named);
    const DeploymentConfig bot =
        DeploymentConfig::fromEnvironment({QStringLiteral("KAVSAR_PASSWORD_BOT_URL=https://bot.example/")});
    QVERIFY(bot.nonLoopbackSettings().contains(QStringLiteral("KAVSAR_PASSWORD_BOT_URL")));
}

void TestDeploymentConfig::reportsSettingsOutsideLoopback() {
    const DeploymentConfig config = DeploymentConfig::fromEnvironment({
        QStringLiteral("KAVSAR_API_BASE=http://127.0.0.1:4000/api/"),
        QStringLiteral("KAVSAR_PROBE_TARGETS=127.0.0.1:1,10.0.0.1:53"),
        QStringLiteral("KAVSAR_POSITION_SOURCE=socket://10.0.0.7:10110"),
    });
    const QStringList offending = config.nonLoopbackSettings();
    QVERIFY(offending.contains(QStringLiteral("KAVSAR_POSITION_SOURCE")));
    const DeploymentConfig serial =
        DeploymentConfig::fromEnvironment({QStringLiteral("KAVSAR_POSITION_SOURCE=serial:/dev/ttyUSB0")});
    QCOMPARE(serial.positionSource, QStringLiteral("serial:/dev/ttyUSB0"));
    QVERIFY(!serial.nonLoopbackSettings().contains(QStringLiteral("KAVSAR_POSITION_SOURCE")));
    QVERIFY(!offending.contains(QStringLiteral("KAVSAR_API_BASE")));
    QVERIFY(!offending.contains(QStringLiteral("KAVSAR_WS_ENDPOINT")));
    QVERIFY(offending.contains(QStringLiteral("KAVSAR_PROBE_TARGETS")));
    QVERIFY(offending.contains(QStringLiteral("KAVSAR_CHAT_COMPLETION_BASE")));
}

void TestDeploymentConfig::tellsLoopbackAddresses_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("loopback");
    QTest::newRow("localhost") << "https://LocalHost:1/" << true;
    QTest::newRow("127.0.0.1") << "https://127.0.0.1:1/" << true;
    QTest::newRow("127.x") << "https://127.254.0.9:1/" << true;
    QTest::newRow("::1") << "https://[::1]:1/" << true;
    QTest::newRow("::1 spelt out") << "https://[0:0:0:0:0:0:0:1]:1/" << true;
    QTest::newRow("mapped 127") << "https://[::ffff:127.0.0.1]:1/" << true;
    QTest::newRow("private network") << "https://10.0.0.1:1/" << false;
    QTest::newRow("128.0.0.1") << "https://128.0.0.1:1/" << false;
    QTest::newRow("::2") << "https://[::2]:1/" << false;
    QTest::newRow("1::1") << "https://[1::1]:1/" << false;
    QTest::newRow("mapped public") << "https://[::ffff:8.8.8.8]:1/" << false;
    QTest::newRow("loopback-looking name") << "https://127.0.0.1.example.com:1/" << false;
    QTest::newRow("name") << "https://shop.example/" << false;
}

void TestDeploymentConfig::tellsLoopbackAddresses() {
    QFETCH(QString, base);
    QFETCH(bool, loopback);
    const DeploymentConfig config = DeploymentConfig::fromEnvironment({QStringLiteral("KAVSAR_API_BASE=") + base});
    QCOMPARE(!config.nonLoopbackSettings().contains(QStringLiteral("KAVSAR_API_BASE")), loopback);
}

void TestDeploymentConfig::testProcessIsLoopbackOnly() {
    // The test environment points every address at loopback; current() would abort otherwise.
    QVERIFY(QProcessEnvironment::systemEnvironment().contains(QStringLiteral("KAVSAR_LOOPBACK_ONLY")));
    QVERIFY(DeploymentConfig::current().nonLoopbackSettings().isEmpty());
}

KAVSAR_TEST_GUILESS_MAIN(TestDeploymentConfig)
#include "test_deployment_config.moc"
