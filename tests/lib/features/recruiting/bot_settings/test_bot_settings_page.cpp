#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/recruiting/bot_settings/hr_recruiting_settings_page.h"
#include "toolkit/json/json.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::recruiting;
using kavsar::testing::FakeResponse;
using kavsar::testing::RecordedRequest;

namespace {

const char* const kStoredSettings =
    "{\"success\":true,\"object\":{\"id\":\"s-1\",\"businessId\":\"b1\",\"botUsername\":\"@dokon_bot\","
    "\"botToken\":\"123:abc\",\"enabled\":true,\"askPhoto\":true,\"welcomeText\":\"Salom\","
    "\"baseSystemPrompt\":null,\"hikvisionWebhookToken\":\"wh-1\",\"devices\":[{\"name\":null,"
    "\"macAddress\":null},{\"name\":\"Kirish\",\"macAddress\":\"08:54\"}]}}";

QList<RecordedRequest> savesOf(const testing::FakeHttpServer& server) {
    QList<RecordedRequest> saves;
    for (const RecordedRequest& request : server.requests()) {
        if (request.method == "POST" && request.path == u"/api/recruiting/settings")
            saves.append(request);
    }
    return saves;
}

}  // namespace

// The bot settings page against the fake server: the loaded form, what a save sends (trimmed
// texts, blanks as null), the token check of an enabled bot, cameras and the webhook address.
class TestBotSettingsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-bot"));
        m_fixture->server.on("POST", QStringLiteral("/api/recruiting/settings"), [](const RecordedRequest& request) {
            boost::json::object saved = request.json().as_object();
            saved["id"] = "s-9";
            saved["hikvisionWebhookToken"] = "wh-new";
            return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true},
                                                                                  {"object", saved}}));
        });
    }

    void aFailedLoadSavesANewRecordAndShowsTheAddress() {
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/settings/b1"),
                             FakeResponse::json(404, QByteArray("{\"success\":false,\"message\":\"Topilmadi\"}")));
        HrRecruitingSettingsPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("b1"));
        page.show();
        QTRY_VERIFY(m_fixture->server.requestCount() >= 1);
        auto* address = page.findChild<QWidget*>(QStringLiteral("botCameraAddressBox"));
        QTRY_VERIFY(address->isHidden());
        page.findChild<QLineEdit*>(QStringLiteral("botUsername"))->setText(QStringLiteral("  @yangi_bot "));
        page.findChild<QPlainTextEdit*>(QStringLiteral("botWelcomeText"))->setPlainText(QStringLiteral("   "));
        page.addCamera(QStringLiteral("  Asosiy kirish "), QStringLiteral(" 08:54:11:31:01:ef "));
        page.findChild<QPushButton*>(QStringLiteral("botSave"))->click();
        QTRY_COMPARE(savesOf(m_fixture->server).size(), 1);
        QCOMPARE(toolkit::json::toBytes(savesOf(m_fixture->server).first().json()),
                 QByteArray("{\"id\":null,\"businessId\":\"b1\",\"botUsername\":\"@yangi_bot\",\"botToken\":null,"
                            "\"enabled\":false,\"askPhoto\":false,\"welcomeText\":null,\"baseSystemPrompt\":null,"
                            "\"hikvisionWebhookToken\":null,\"devices\":[{\"name\":\"Asosiy kirish\","
                            "\"macAddress\":\"08:54:11:31:01:ef\"}]}"));
        QTRY_COMPARE(page.findChild<QLineEdit*>(QStringLiteral("botWebhookToken"))->text(), QStringLiteral("wh-new"));
        QVERIFY(!address->isHidden());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("botCameraAddress"))->text(),
                 QStringLiteral("/api/hikvision/event?token=wh-new"));
    }

    void anEnabledBotNeedsItsToken() {
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/settings/b1"),
                             FakeResponse::json(200, QByteArray(kStoredSettings)));
        HrRecruitingSettingsPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("b1"));
        page.show();
        QTRY_COMPARE(page.cameras().size(), 2);
        const QList<QLabel*> names = page.findChildren<QLabel*>(QStringLiteral("botCameraName"));
        QCOMPARE(names.first()->text(), QStringLiteral("Nomsiz kamera"));
        QCOMPARE(page.findChildren<QLabel*>(QStringLiteral("botCameraMac")).first()->text(), QStringLiteral("MAC: "));
        auto* token = page.findChild<QLineEdit*>(QStringLiteral("botToken"));
        QCOMPARE(token->echoMode(), QLineEdit::Password);
        token->setText(QStringLiteral("   "));
        auto* save = page.findChild<QPushButton*>(QStringLiteral("botSave"));
        save->click();
        QTest::qWait(50);
        QVERIFY(savesOf(m_fixture->server).isEmpty());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("botTokenError"))->text(),
                 QStringLiteral("Faol bot uchun token kiritish shart"));
        page.findChild<QAbstractButton*>(QStringLiteral("botEnabled"))->click();
        save->click();
        QTRY_COMPARE(savesOf(m_fixture->server).size(), 1);
        const boost::json::object sent = savesOf(m_fixture->server).first().json().as_object();
        QCOMPARE(toolkit::json::toBytes(sent.at("id")), QByteArray("\"s-1\""));
        QVERIFY(sent.at("botToken").is_null());
        QCOMPARE(sent.at("devices").as_array().size(), std::size_t(2));

        page.copyWebhookToken();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("wh-new"));
        page.findChildren<QAbstractButton*>(QStringLiteral("botCameraDelete")).first()->click();
        QCOMPARE(page.cameras().size(), 1);
        QCOMPARE(page.cameras().first().name, std::optional<QString>(QStringLiteral("Kirish")));
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestBotSettingsPage)
#include "test_bot_settings_page.moc"
