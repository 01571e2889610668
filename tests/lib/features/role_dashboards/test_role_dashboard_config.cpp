#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "features/role_dashboards/config/dashboard_config.h"
#include "features/role_dashboards/config/role_dashboard_service.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::role_dashboards;
using namespace kavsar::testing;

namespace {

const char* const kConfigPath = "/api/role/r-1/dashboard";

// A configuration stored as its JSON text.
const char* const kConfigAsText =
    "{\"object\": \"{\\\"items\\\": [], \\\"menu\\\": [{\\\"pageKey\\\": \\\"trades\\\"}]}\"}";
const char* const kSavedBody =
    "{\"items\":[{\"pageKey\":\"trades\",\"color\":\"#2563EB\"}],"
    "\"menu\":[{\"pageKey\":\"trades\",\"children\":[]}],\"sourceLanguage\":\"ru\"}";

DashboardObject configObject(const char* text) {
    return toolkit::json::parse(std::string_view(text)).as_object();
}

}  // namespace

class TestRoleDashboardConfig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
    }
    void cleanup() { m_fixture.reset(); }

    void colourRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("expected");
        const uint fallback = 0xFF123456;
        QTest::newRow("with hash") << "#FF9800" << 0xFFFF9800u;
        QTest::newRow("without hash") << "FF9800" << 0xFFFF9800u;
        QTest::newRow("lower case") << "#1e88e5" << 0xFF1E88E5u;
        QTest::newRow("own alpha") << "80FF9800" << 0x80FF9800u;
        QTest::newRow("own alpha with hash") << "#80FF9800" << 0x80FF9800u;
        QTest::newRow("colour name") << "orange" << fallback;
        QTest::newRow("empty") << "" << fallback;
        QTest::newRow("only hash") << "#" << fallback;
        QTest::newRow("two hashes") << "##FF9800" << fallback;
        QTest::newRow("too long") << "FFFF98000" << fallback;
        QTest::newRow("signed") << "-FF9800" << fallback;
        QTest::newRow("json null as text") << "null" << fallback;
    }
    void colourRule() {
        QFETCH(QString, text);
        QFETCH(uint, expected);
        QCOMPARE(uint(colorOr(text, 0xFF123456)), expected);
    }

    void colourIsWrittenAsTheEditorWritesIt() {
        QCOMPARE(colorText(0xFF1E88E5), QStringLiteral("#1E88E5"));
        QCOMPARE(colorText(0x80ff9800), QStringLiteral("#FF9800"));
        QCOMPARE(colorText(0xFF00000A), QStringLiteral("#00000A"));
        QCOMPARE(colorOr(colorText(0xFFDC2626), 0), QRgb(0xFFDC2626));
    }

    void textRule_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own title, trimmed") << "{\"title\": \"  Savdo  \"}"
                                            << "Savdo";
        QTest::newRow("empty") << "{\"title\": \"\"}"
                               << "Katalog";
        QTest::newRow("only spaces") << "{\"title\": \"   \"}"
                                     << "Katalog";
        QTest::newRow("null word in spaces") << "{\"title\": \"  null \"}"
                                             << "Katalog";
        QTest::newRow("json null") << "{\"title\": null}"
                                   << "Katalog";
        QTest::newRow("absent") << "{}"
                                << "Katalog";
        QTest::newRow("a number") << "{\"title\": 12}"
                                  << "12";
        QTest::newRow("Null is a word") << "{\"title\": \"Null\"}"
                                        << "Null";
    }
    void textRule() {
        QFETCH(QString, item);
        QFETCH(QString, expected);
        const DashboardObject object = configObject(item.toUtf8().constData());
        QCOMPARE(textOr(object, "title", QStringLiteral("Katalog")), expected);
    }

    void translationsReplaceOnlyPassingTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::newRow("ru: both translated") << "ru"
                                             << "Продажи"
                                             << "Описание";
        QTest::newRow("en: null title keeps own") << "en"
                                                  << "Savdo"
                                                  << "Sell things";
        QTest::newRow("uz: no translation") << "uz"
                                            << "Savdo"
                                            << "Tavsif";
        QTest::newRow("de: not an object") << "de"
                                           << "Savdo"
                                           << "Tavsif";
    }
    void translationsReplaceOnlyPassingTexts() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, description);
        const DashboardObject item = configObject(
            "{\"pageKey\": \"trades\", \"title\": \"Savdo\", \"description\": \"Tavsif\", \"translations\": {"
            "\"ru\": {\"title\": \" Продажи \", \"description\": \"Описание\"},"
            "\"en\": {\"title\": \" null \", \"description\": \"Sell things\"}, \"de\": \"x\"}}");
        const DashboardObject localized = localizedItem(item, language);
        QCOMPARE(fieldText(localized, "title"), title);
        QCOMPARE(fieldText(localized, "description"), description);
        QCOMPARE(fieldText(localized, "pageKey"), QStringLiteral("trades"));
    }

    void listElementsThatAreNotObjectsAreSkipped() {
        const DashboardObject configuration =
            configObject("{\"items\": [1, \"x\", {\"pageKey\": \"products\"}, null]}");
        const std::optional<DashboardObjects> items = objectList(configuration, "items");
        QVERIFY(items);
        QCOMPARE(items->size(), 1);
        QCOMPARE(fieldText(items->first(), "pageKey"), QStringLiteral("products"));
        const DashboardObject notAList = configObject("{\"items\": {\"pageKey\": \"x\"}}");
        const DashboardObject menuOnly = configObject("{\"menu\": []}");
        QVERIFY(!objectList(notAList, "items"));
        QVERIFY(!objectList(menuOnly, "items"));
    }

    void menuNodeTakesItsItemsTitleWhereItHasNone() {
        const DashboardObjects items{
            configObject("{\"pageKey\": \"trades\", \"title\": \"Savdolarim\", \"color\": \"#000000\"}"),
            configObject("{\"pageKey\": \"trades\", \"title\": \"Second\"}")};
        const DashboardObject merged =
            mergedWithItem(configObject("{\"pageKey\": \"trades\", \"color\": \"#FFFFFF\"}"), items);
        QCOMPARE(fieldText(merged, "title"), QStringLiteral("Savdolarim"));
        QCOMPARE(fieldText(merged, "color"), QStringLiteral("#FFFFFF"));
        const DashboardObject own =
            mergedWithItem(configObject("{\"pageKey\": \"trades\", \"title\": \"Menyu\"}"), items);
        QCOMPARE(fieldText(own, "title"), QStringLiteral("Menyu"));
    }

    void storedTextDecodesOnlyToAnObject_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("object") << " {\"items\": []} " << true;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("list") << "[{\"items\": []}]" << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("broken") << "{\"items\": [" << false;
    }
    void storedTextDecodesOnlyToAnObject() {
        QFETCH(QString, text);
        QFETCH(bool, decodes);
        QCOMPARE(configurationFromText(text).has_value(), decodes);
    }

    void configurationIsReadFromTheAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hasConfiguration");
        QTest::addColumn<int>("items");  // -1: no item list
        QTest::newRow("object") << 200
                                << QByteArray("{\"object\": {\"items\": [{\"pageKey\": \"trades\"}], \"menu\": []}}")
                                << true << 1;
        QTest::newRow("json text with empty items") << 200 << QByteArray(kConfigAsText) << true << 0;
        QTest::newRow("menu without items")
            << 200 << QByteArray("{\"object\": {\"menu\": [{\"pageKey\": \"x\"}]}}") << true << -1;
        QTest::newRow("no object") << 200 << QByteArray("{\"message\": \"none\"}") << false << -1;
        QTest::newRow("null object") << 200 << QByteArray("{\"object\": null}") << false << -1;
        QTest::newRow("list object") << 200 << QByteArray("{\"object\": []}") << false << -1;
        QTest::newRow("json text of a list") << 200 << QByteArray("{\"object\": \"[1]\"}") << false << -1;
        QTest::newRow("404") << 404 << QByteArray("{\"object\": {\"items\": []}}") << false << -1;
        QTest::newRow("403") << 403 << QByteArray("{\"object\": {\"items\": []}}") << false << -1;
        QTest::newRow("201") << 201 << QByteArray("{\"object\": {\"items\": []}}") << false << -1;
    }
    void configurationIsReadFromTheAnswer() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, hasConfiguration);
        QFETCH(int, items);
        m_fixture->server.on("GET", QString::fromLatin1(kConfigPath), FakeResponse::json(status, body));
        RoleDashboardService service(*m_fixture->client);
        const std::optional<DashboardObject> configuration = runTask(service.getConfiguration(QStringLiteral("r-1")));
        QCOMPARE(configuration.has_value(), hasConfiguration);
        const std::optional<DashboardObjects> list = runTask(service.getConfig(QStringLiteral("r-1")));
        QCOMPARE(list ? int(list->size()) : -1, items);
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void serverFailuresAndBrokenTextFail_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray("{\"object\": {\"items\": []}}");
        QTest::newRow("text that is not json") << 200 << QByteArray("{\"object\": \"{items\"}");
        // No answer of the server: not a role without a dashboard.
        QTest::newRow("a proxy's page with 200") << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>");
        QTest::newRow("a body that is no object") << 200 << QByteArray("[{\"items\": []}]");
    }
    void serverFailuresAndBrokenTextFail() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server.on(
            "GET", QString::fromLatin1(kConfigPath),
            body.startsWith('<') ? FakeResponse::text(status, body, "text/html") : FakeResponse::json(status, body));
        RoleDashboardService service(*m_fixture->client);
        QVERIFY_THROWS_EXCEPTION(std::exception, runTask(service.getConfig(QStringLiteral("r-1"))));
    }

    void roleIdStaysInsideItsSegment() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/role/"),
                                FakeResponse::json(404, QByteArray("{}")));
        RoleDashboardService service(*m_fixture->client);
        runTask(service.getConfiguration(QStringLiteral("a/b?c")));
        QCOMPARE(m_fixture->server.lastRequest().rawPath, QByteArray("/api/role/a%2Fb%3Fc/dashboard"));
        QVERIFY_THROWS_EXCEPTION(std::exception, runTask(service.getConfiguration(QStringLiteral(".."))));
    }

    void saveSendsTheThreeKeysInOrder() {
        m_fixture->server.on("PUT", QString::fromLatin1(kConfigPath), FakeResponse::json(200, QByteArray("{}")));
        RoleDashboardService service(*m_fixture->client);
        const DashboardObjects items{configObject("{\"pageKey\": \"trades\", \"color\": \"#2563EB\"}")};
        const DashboardObjects menu{configObject("{\"pageKey\": \"trades\", \"children\": []}")};
        runTask(service.saveConfig(QStringLiteral("r-1"), items, menu, QStringLiteral("ru")));
        QCOMPARE(m_fixture->server.lastRequest().body, QByteArray(kSavedBody));
    }

    void saveFailsOnAnythingButOk_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("201") << 201;
        QTest::newRow("204") << 204;
        QTest::newRow("400") << 400;
    }
    void saveFailsOnAnythingButOk() {
        QFETCH(int, status);
        m_fixture->server.on("PUT", QString::fromLatin1(kConfigPath), FakeResponse::json(status, QByteArray("{}")));
        RoleDashboardService service(*m_fixture->client);
        try {
            runTask(service.saveConfig(QStringLiteral("r-1"), {}, {}, QStringLiteral("uz")));
            QFAIL("a refused save passed as saved");
        } catch (const PlainException& error) {
            QCOMPARE(error.message(), QStringLiteral("Dashboard saqlanmadi"));
        }
    }

    void rolesAreTheObjectsOfTheList_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("list") << 200
                              << QByteArray(
                                     "{\"object\": [{\"id\": \"r-1\", \"name\": \"Agent\"}, 5, {\"id\": \"r-2\", "
                                     "\"name\": \"Omborchi\"}]}")
                              << QStringList{QStringLiteral("Agent"), QStringLiteral("Omborchi")};
        QTest::newRow("404 without object") << 404 << QByteArray("{\"message\": \"not found\"}") << QStringList{};
        QTest::newRow("object not a list") << 200 << QByteArray("{\"object\": {\"id\": \"r-1\"}}") << QStringList{};
    }
    void rolesAreTheObjectsOfTheList() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, names);
        m_fixture->server.on("GET", QStringLiteral("/api/role/get-by-business/biz-1"),
                             FakeResponse::json(status, body));
        RoleDashboardService service(*m_fixture->client);
        QStringList read;
        for (const DashboardObject& role : runTask(service.getRoles(QStringLiteral("biz-1"))))
            read.append(fieldText(role, "name"));
        QCOMPARE(read, names);
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestRoleDashboardConfig)
#include "test_role_dashboard_config.moc"
