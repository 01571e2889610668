#include "core/identity/identity_providers.h"
#include "core/identity/telegram_login.h"
#include "core/network/identity/identity_kit.h"
#include "core/network/identity/loopback_redirect.h"
#include "core/translation/tr.h"
#include "kit/widgets/app_dialog.h"
#include "shell/sign_in/identity/auth_dialog.h"
#include "shell/sign_in/identity/telegram_auth_page.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QCoroNetworkReply>
#include <QDialogButtonBox>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

using namespace kavsar;
using namespace kavsar;
using kavsar::testing::FakeHttpServer;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

QString base64(const QByteArray& text, bool urlSafe, bool padded) {
    QByteArray::Base64Options options = urlSafe ? QByteArray::Base64UrlEncoding : QByteArray::Base64Encoding;
    if (!padded) {
        options |= QByteArray::OmitTrailingEquals;
    }
    return QString::fromLatin1(text.toBase64(options));
}

// Plays the browser: opens the address it is given with a plain GET and follows nothing.
QCoro::Task<QByteArray> browse(QNetworkAccessManager& network, QUrl url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    co_await qCoro(reply.get()).waitForFinished();
    co_return reply->readAll();
}

// Identity providers whose answers a test decides.
class ScriptedProviders : public IdentityProviders {
public:
    std::function<std::optional<GoogleIdentity>()> google;
    std::function<AppleIdentity()> apple;

    QCoro::Task<std::optional<GoogleIdentity>> signInWithGoogle() override { co_return google(); }
    QCoro::Task<AppleIdentity> signInWithApple() override { co_return apple(); }
};

}  // namespace

class TestIdentity : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_server.listen()); }

    void init() {
        m_server.clearRoutes();
        m_server.clearRequests();
        m_opened.clear();
    }

    // --- Telegram ---

    void loginUrlKeepsItsQueryOrder() {
        const QUrl url = telegramLoginUrl(QUrl(QStringLiteral("http://127.0.0.1:9/")), QStringLiteral("42"),
                                          QStringLiteral("https://kavsar.uz"));
        QCOMPARE(url.toString(QUrl::FullyEncoded),
                 QStringLiteral("http://127.0.0.1:9/auth?bot_id=42&origin=https%3A%2F%2Fkavsar.uz&embed=1"));
        const QUrl back = telegramLoginUrl(QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("7"),
                                           QStringLiteral("https://o"), QUrl(QStringLiteral("http://127.0.0.1:5/t")));
        QCOMPARE(back.toString(QUrl::FullyEncoded),
                 QStringLiteral("http://127.0.0.1:9/auth?bot_id=7&origin=https%3A%2F%2Fo&embed=1"
                                "&return_to=http%3A%2F%2F127.0.0.1%3A5%2Ft"));
    }

    void resultText_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        QTest::newRow("no marker") << "https://oauth.example/auth?x=1" << false << "";
        QTest::newRow("marker") << "https://o.example/#tgAuthResult=abc" << true << "abc";
        QTest::newRow("empty value") << "https://o.example/#tgAuthResult=" << true << "";
        QTest::newRow("second marker") << "x#tgAuthResult=abc#tgAuthResult=def" << true << "abc";
    }

    void resultText() {
        QFETCH(QString, address);
        QFETCH(bool, found);
        QFETCH(QString, text);
        const std::optional<QString> result = telegramResultText(address);
        QCOMPARE(result.has_value(), found);
        QCOMPARE(result.value_or(QString()), text);
    }

    void decodes_data() {
        QTest::addColumn<QString>("encoded");
        QTest::addColumn<QString>("username");
        QTest::addColumn<std::optional<qint64>>("id");
        // "?" in the text makes the URL-safe and the standard alphabets differ.
        const QByteArray full = R"({"id":123456789,"username":"ali??","hash":"sig"})";
        QTest::newRow("unpadded url-safe") << base64(full, true, false) << "ali??" << std::optional<qint64>(123456789);
        QTest::newRow("padded standard") << base64(full, false, true) << "ali??" << std::optional<qint64>(123456789);
        QTest::newRow("unpadded standard") << base64(full, false, false) << "ali??" << std::optional<qint64>(123456789);
        QTest::newRow("no username") << base64(R"({"id":5})", true, false) << "" << std::optional<qint64>(5);
        QTest::newRow("no id") << base64(R"({"username":"v"})", true, false) << "v" << std::optional<qint64>();
    }

    void decodes() {
        QFETCH(QString, encoded);
        QFETCH(QString, username);
        QFETCH(std::optional<qint64>, id);
        const TelegramLoginResult result = decodeTelegramResult(encoded);
        QCOMPARE(result.username, username);
        QCOMPARE(result.id, id);
    }

    void refusesUndecodable_data() {
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << "";
        QTest::newRow("not base64") << "%%%%";
        QTest::newRow("not utf-8") << base64(QByteArray("\xff\xfe\xfd", 3), true, false);
        QTest::newRow("not json") << base64("hello", true, false);
        QTest::newRow("not an object") << base64("[1,2]", true, false);
        QTest::newRow("id of another kind") << base64(R"({"id":"x"})", true, false);
    }

    void refusesUndecodable() {
        QFETCH(QString, encoded);
        QVERIFY_THROWS_EXCEPTION(TelegramDecodeError, decodeTelegramResult(encoded));
    }

    void telegramPageChecksNavigations() {
        QList<TelegramLoginResult> confirmed;
        auto* page = new TelegramAuthPage(telegramSettings(), launcher(),
                                          [&confirmed](const TelegramLoginResult& r) { confirmed.append(r); });
        QPointer<TelegramAuthPage> alive(page);
        QVERIFY(page->checkNavigation(QStringLiteral("https://oauth.example/auth?bot_id=42")));
        QVERIFY(!page->checkNavigation(QStringLiteral("https://o.example/#tgAuthResult=")));
        QVERIFY(!page->checkNavigation(QStringLiteral("https://o.example/#tgAuthResult=%%%")));
        QTest::qWait(20);
        QVERIFY(alive);
        QVERIFY(confirmed.isEmpty());

        const QString good = base64(R"({"id":77,"username":"vali","hash":"h"})", true, false);
        QVERIFY(!page->checkNavigation(QStringLiteral("https://o.example/#tgAuthResult=") + good));
        QVERIFY(confirmed.isEmpty());  // only once the check has returned
        QTRY_COMPARE(confirmed.size(), 1);
        QCOMPARE(confirmed.first(), (TelegramLoginResult{77, QStringLiteral("vali")}));
        QTRY_VERIFY(!alive);
    }

    void telegramLoginThroughTheBrowser() {
        QList<TelegramLoginResult> confirmed;
        auto* page = new TelegramAuthPage(telegramSettings(), launcher(),
                                          [&confirmed](const TelegramLoginResult& r) { confirmed.append(r); });
        page->show();
        QTRY_COMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first(), page->loginUrl());
        const QUrlQuery query(page->loginUrl());
        QCOMPARE(query.queryItemValue(QStringLiteral("bot_id")), QStringLiteral("42"));
        const QUrl returnTo(query.queryItemValue(QStringLiteral("return_to"), QUrl::FullyDecoded));
        QCOMPARE(returnTo.host(), QStringLiteral("127.0.0.1"));

        // The login service sends the browser back with the result in the fragment, which
        // the browser keeps to itself; the relay page hands the whole address on.
        QNetworkAccessManager browser;
        const QByteArray relay = runTask(browse(browser, returnTo));
        QVERIFY(relay.contains("/navigation?address="));
        const QString address =
            returnTo.toString() + QStringLiteral("#tgAuthResult=") + base64(R"({"id":9,"username":"u"})", true, false);
        QUrl navigation = returnTo;
        navigation.setPath(QStringLiteral("/navigation"));
        navigation.setQuery(QStringLiteral("address=") + QString::fromLatin1(QUrl::toPercentEncoding(address)),
                            QUrl::StrictMode);
        runTask(browse(browser, navigation));
        QTRY_COMPARE(confirmed.size(), 1);
        QCOMPARE(confirmed.first(), (TelegramLoginResult{9, QStringLiteral("u")}));
    }

    void telegramWithoutBotIdOpensNothing() {
        TelegramLoginSettings settings = telegramSettings();
        settings.botId.clear();
        TelegramAuthPage page(settings, launcher(), {});
        page.show();
        QTest::qWait(20);
        QVERIFY(m_opened.isEmpty());
        QVERIFY(page.loginUrl().isEmpty());
    }

    // --- the identity-provider kit ---

    void googleSignIn() {
        routeKit(R"({"localId":"uid-1","displayName":"Ali Valiyev","oauthIdToken":"id-token"})");
        IdentityKit kit(kitSettings(), browserAnswering(QStringLiteral("code=abc&state=s")));
        const std::optional<GoogleIdentity> identity = runTask(kit.signInWithGoogle());
        QVERIFY(identity);
        QCOMPARE(identity->displayName, QStringLiteral("Ali Valiyev"));
        QCOMPARE(identity->uid, QStringLiteral("uid-1"));

        const QList<kavsar::testing::RecordedRequest> sent = m_server.requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].rawPath, QByteArray("/v1/accounts:createAuthUri"));
        QCOMPARE(sent[0].queryValue(QStringLiteral("key")), QStringLiteral("kit-key"));
        const boost::json::value auth = sent[0].json();
        QCOMPARE(auth.at("providerId"), boost::json::value("google.com"));
        QCOMPARE(auth.at("clientId"), boost::json::value("google-client"));
        QCOMPARE(auth.at("customParameter").at("prompt"), boost::json::value("select_account"));
        QVERIFY(QUrl(toolkit::json::toQString(auth.at("continueUri").as_string())).host() ==
                QStringLiteral("127.0.0.1"));
        QCOMPARE(sent[1].rawPath, QByteArray("/v1/accounts:signInWithIdp"));
        const QString requestUri = toolkit::json::toQString(sent[1].json().at("requestUri").as_string());
        QVERIFY(requestUri.contains(QStringLiteral("code=abc")));
        QCOMPARE(sent[1].json().at("sessionId"), boost::json::value("session-1"));
        for (const auto& request : sent) {
            QVERIFY(!request.hasHeader("Authorization"));
        }
    }

    // The sign-up page holds the stand-in, which makes the kit the features library registered.
    void deferredKitSignsInThroughTheKit() {
        routeKit(R"({"localId":"uid-2","displayName":"Vali","oauthIdToken":"id-token"})");
        DeferredIdentityKit kit(kitSettings(), browserAnswering(QStringLiteral("code=abc")));
        QCOMPARE(m_server.requestCount(), 0);
        const std::optional<GoogleIdentity> identity = runTask(kit.signInWithGoogle());
        QVERIFY(identity);
        QCOMPARE(identity->uid, QStringLiteral("uid-2"));
        QCOMPARE(m_server.requestCount(), 2);
        m_server.clearRoutes();
        routeKit(R"({"error":{"message":"INVALID_IDP_RESPONSE"}})", 400);
        QVERIFY_THROWS_EXCEPTION(IdentityProviderError, runTask(kit.signInWithGoogle()));
    }

    void googleFailures_data() {
        QTest::addColumn<QByteArray>("idpAnswer");
        QTest::addColumn<int>("idpStatus");
        QTest::addColumn<QString>("message");
        QTest::newRow("no id token") << QByteArray(R"({"localId":"u","displayName":"A"})") << 200
                                     << "Google idToken null (serverClientId/SHA-1/256 tekshiring).";
        QTest::newRow("refused by the kit")
            << QByteArray(R"({"error":{"message":"INVALID_IDP_RESPONSE"}})") << 400 << "INVALID_IDP_RESPONSE (400)";
    }

    void googleFailures() {
        QFETCH(QByteArray, idpAnswer);
        QFETCH(int, idpStatus);
        QFETCH(QString, message);
        routeKit(idpAnswer, idpStatus);
        IdentityKit kit(kitSettings(), browserAnswering(QStringLiteral("code=abc")));
        try {
            runTask(kit.signInWithGoogle());
            QFAIL("the sign-in should have failed");
        } catch (const IdentityProviderError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
    }

    void googleCancelledIsNoFailure() {
        routeKit(R"({"localId":"u","oauthIdToken":"t"})");
        IdentityKit kit(kitSettings(), browserAnswering(QStringLiteral("error=access_denied")));
        QCOMPARE(runTask(kit.signInWithGoogle()).has_value(), false);
        QCOMPARE(m_server.requestCount(), 1);  // nothing went to signInWithIdp
    }

    void notConfiguredSendsNothing_data() {
        QTest::addColumn<bool>("noKey");
        QTest::newRow("no kit key") << true;
        QTest::newRow("no Google client id") << false;
    }

    void notConfiguredSendsNothing() {
        QFETCH(bool, noKey);
        IdentityKitSettings settings = kitSettings();
        (noKey ? settings.apiKey : settings.googleClientId).clear();
        IdentityKit kit(settings, browserAnswering(QStringLiteral("code=x")));
        QVERIFY_THROWS_EXCEPTION(IdentityProviderError, runTask(kit.signInWithGoogle()));
        QCOMPARE(m_server.requestCount(), 0);
        QVERIFY(m_opened.isEmpty());
    }

    void browserThatCannotOpenFails() {
        routeKit(R"({})");
        IdentityKit kit(kitSettings(), [](QUrl) -> QCoro::Task<bool> { co_return false; });
        QVERIFY_THROWS_EXCEPTION(IdentityProviderError, runTask(kit.signInWithGoogle()));
    }

    void appleSignIn() {
        routeKit(
            "{\"firstName\":\"Vali\",\"federatedId\":\"https:"
            "//appleid.apple.com/001234.abc\"}");
        IdentityKit kit(kitSettings(), browserAnswering(QStringLiteral("code=c&id_token=t")));
        const AppleIdentity identity = runTask(kit.signInWithApple());
        QCOMPARE(identity.givenName, QStringLiteral("Vali"));
        QCOMPARE(identity.userIdentifier, QStringLiteral("001234.abc"));
        QCOMPARE(m_server.requests().first().json().at("providerId"), boost::json::value("apple.com"));
    }

    void appleChatId_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<std::optional<qint64>>("chatId");
        QTest::newRow("digits") << "12345" << std::optional<qint64>(12345);
        QTest::newRow("not all digits") << "001234.abc" << std::optional<qint64>();
        QTest::newRow("signed") << "-5" << std::optional<qint64>();
        QTest::newRow("empty") << "" << std::optional<qint64>();
        QTest::newRow("too large") << "99999999999999999999" << std::optional<qint64>();
    }

    void appleChatId() {
        QFETCH(QString, identifier);
        QFETCH(std::optional<qint64>, chatId);
        QCOMPARE(chatIdOfAppleUser(identifier), chatId);
    }

    void googleChatIdIsStable() {
        const qint64 first = chatIdOfGoogleUid(QStringLiteral("uid-1"));
        QCOMPARE(chatIdOfGoogleUid(QStringLiteral("uid-1")), first);
        QVERIFY(first != chatIdOfGoogleUid(QStringLiteral("uid-2")));
        QVERIFY(first >= 0 && first < (qint64{1} << 53));
    }

    // --- the sign-in method dialog ---

    void closeIconOnlyCloses() {
        QWidget caller;
        caller.show();
        QList<ExtraMap> opened;
        ScriptedProviders providers;
        QPointer<QDialog> dialog = showAuthDialog(&caller, services(providers, opened), QStringLiteral("c1"));
        QVERIFY(dialog->isVisible());
        dialog->findChild<QToolButton*>(QStringLiteral("appDialogClose"))->click();
        QTRY_VERIFY(!dialog);
        QTest::qWait(20);
        QVERIFY(opened.isEmpty());
    }

    void googleOpensTheRegistration_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("aiMode");
        QTest::newRow("chosen") << false << false;
        QTest::newRow("chosen in AI mode") << false << true;
        QTest::newRow("cancelled") << true << false;
    }

    void googleOpensTheRegistration() {
        QFETCH(bool, cancelled);
        QFETCH(bool, aiMode);
        QWidget caller;
        caller.show();
        QList<ExtraMap> opened;
        ScriptedProviders providers;
        providers.google = [cancelled]() -> std::optional<GoogleIdentity> {
            if (cancelled) {
                return std::nullopt;
            }
            return GoogleIdentity{QStringLiteral("Ali"), QStringLiteral("uid-9")};
        };
        QPointer<QDialog> dialog = showAuthDialog(&caller, services(providers, opened), QStringLiteral("c1"), aiMode);
        dialog->findChild<QPushButton*>(QStringLiteral("googleButton"))->click();
        QTRY_VERIFY(!dialog);
        if (cancelled) {
            QTest::qWait(20);
            QVERIFY(opened.isEmpty());
            QVERIFY(caller.window()->findChildren<QLabel*>().isEmpty());
            return;
        }
        QTRY_COMPARE(opened.size(), 1);
        const ExtraMap& extras = opened.first();
        QCOMPARE(std::any_cast<QString>(extras.value(QStringLiteral("categoryId"))), QStringLiteral("c1"));
        QCOMPARE(std::any_cast<QString>(extras.value(QStringLiteral("initialUsername"))), QStringLiteral("Ali"));
        QCOMPARE(std::any_cast<qint64>(extras.value(QStringLiteral("initialChatId"))),
                 chatIdOfGoogleUid(QStringLiteral("uid-9")));
        QCOMPARE(std::any_cast<bool>(extras.value(QStringLiteral("aiMode"))), aiMode);
    }

    void appleWithoutNumericIdGivesNoChatId() {
        QWidget caller;
        caller.show();
        QList<ExtraMap> opened;
        ScriptedProviders providers;
        providers.apple = [] { return AppleIdentity{QStringLiteral("Vali"), QStringLiteral("001.abc")}; };
        QPointer<QDialog> dialog = showAuthDialog(&caller, services(providers, opened), QString());
        dialog->findChild<QPushButton*>(QStringLiteral("appleButton"))->click();
        QTRY_COMPARE(opened.size(), 1);
        QVERIFY(!opened.first().value(QStringLiteral("initialChatId")).has_value());
        QCOMPARE(std::any_cast<QString>(opened.first().value(QStringLiteral("initialUsername"))),
                 QStringLiteral("Vali"));
    }

    void failureIsToldAndNothingOpens() {
        QWidget caller;
        caller.resize(400, 300);
        caller.show();
        QList<ExtraMap> opened;
        ScriptedProviders providers;
        providers.google = []() -> std::optional<GoogleIdentity> { throw IdentityProviderError("boom"); };
        QPointer<QDialog> dialog = showAuthDialog(&caller, services(providers, opened), QString());
        dialog->findChild<QPushButton*>(QStringLiteral("googleButton"))->click();
        QTRY_VERIFY(labelTexts(caller).contains(QStringLiteral("Google kirishda xatolik: boom")));
        QVERIFY(opened.isEmpty());
    }

    // A failure is told in the interface language: in the caller's window, or in a dialog of
    // its own when the caller has no window left.
    void failureIsToldInTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ok");
        QTest::newRow("uz") << "uz"
                            << "Google kirishda xatolik: boom"
                            << "Xabar"
                            << "OK";
        QTest::newRow("ru") << "ru"
                            << "Ошибка входа через Google: boom"
                            << "Сообщение"
                            << "OK";
        QTest::newRow("en") << "en"
                            << "Google sign-in failed: boom"
                            << "Message"
                            << "OK";
    }
    void failureIsToldInTheLanguage() {
        QFETCH(QString, language);
        QTemporaryDir dir;
        QSettings preferences(dir.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        QVERIFY(tr.setLanguage(language));
        QWidget caller;
        caller.resize(400, 300);
        caller.show();
        QList<ExtraMap> opened;
        ScriptedProviders providers;
        providers.google = []() -> std::optional<GoogleIdentity> { throw IdentityProviderError("boom"); };
        SignUpServices translated = services(providers, opened);
        translated.tr = &tr;
        QPointer<QDialog> dialog = showAuthDialog(&caller, translated, QString());
        dialog->findChild<QPushButton*>(QStringLiteral("googleButton"))->click();
        QFETCH(QString, notice);
        QTRY_VERIFY(labelTexts(caller).contains(notice));

        notifyFailure(nullptr, notice, &tr);
        const auto notifyDialog = []() -> AppDialog* {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == u"notifyDialog")
                    return qobject_cast<AppDialog*>(widget);
            }
            return nullptr;
        };
        QTRY_VERIFY(notifyDialog());
        std::unique_ptr<AppDialog> told(notifyDialog());
        QTEST(told->title(), "title");
        QTEST(told->findChild<QDialogButtonBox*>()->buttons().first()->text(), "ok");
        QStringList texts;
        for (const QLabel* label : told->findChildren<QLabel*>())
            texts.append(label->text());
        QVERIFY(texts.contains(notice));
    }

    void callerGoneOpensNothing() {
        auto* caller = new QWidget;
        caller->show();
        QList<ExtraMap> opened;
        ScriptedProviders providers;
        providers.google = [] { return std::optional<GoogleIdentity>(GoogleIdentity{"A", "u"}); };
        QPointer<QDialog> dialog = showAuthDialog(caller, services(providers, opened), QString());
        QPushButton* google = dialog->findChild<QPushButton*>(QStringLiteral("googleButton"));
        google->click();
        delete caller;  // before the deferred opening runs
        QTest::qWait(30);
        QVERIFY(opened.isEmpty());
    }

private:
    TelegramLoginSettings telegramSettings() const {
        return {m_server.url(QStringLiteral("/")), QStringLiteral("42"), QStringLiteral("https://kavsar.uz")};
    }

    BrowserLauncher launcher() {
        return [this](QUrl url) -> QCoro::Task<bool> {
            m_opened.append(url);
            co_return true;
        };
    }

    IdentityKitSettings kitSettings() const {
        IdentityKitSettings settings;
        settings.base = m_server.url(QStringLiteral("/"));
        settings.apiKey = QStringLiteral("kit-key");
        settings.googleClientId = QStringLiteral("google-client");
        settings.requestTimeout = std::chrono::seconds(5);
        settings.browserTimeout = std::chrono::seconds(5);
        return settings;
    }

    void routeKit(const QByteArray& idpAnswer, int idpStatus = 200) {
        m_server.on("POST", QStringLiteral("/v1/accounts:createAuthUri"),
                    FakeResponse::json(200, QByteArray("{\"authUri\":\"http:"
                                                       "//127.0.0.1:9/consent\","
                                                       "\"sessionId\":\"session-1\"}")));
        m_server.on("POST", QStringLiteral("/v1/accounts:signInWithIdp"), FakeResponse::json(idpStatus, idpAnswer));
    }

    // The browser: the person passes the provider's page, which sends them back to the
    // continue address with `query`.
    BrowserLauncher browserAnswering(const QString& query) {
        return [this, query](QUrl url) -> QCoro::Task<bool> {
            m_opened.append(url);
            const boost::json::value auth = m_server.requests().last().json();
            QUrl back(toolkit::json::toQString(auth.at("continueUri").as_string()));
            back.setQuery(query);
            QNetworkAccessManager network;
            QCoro::Task<QByteArray> visiting = browse(network, back);
            co_await visiting;
            co_return true;
        };
    }

    SignUpServices services(ScriptedProviders& providers, QList<ExtraMap>& opened) {
        SignUpServices services;
        services.providers = &providers;
        services.openUrl = launcher();
        services.telegram = telegramSettings();
        services.openRegistration = [&opened](ExtraMap extras) { opened.append(std::move(extras)); };
        return services;
    }

    static QStringList labelTexts(QWidget& root) {
        QStringList texts;
        for (const QLabel* label : root.window()->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        return texts;
    }

    FakeHttpServer m_server;
    QList<QUrl> m_opened;
};

KAVSAR_TEST_MAIN(TestIdentity)
#include "test_identity.moc"
