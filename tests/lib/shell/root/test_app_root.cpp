// The application root driven for real, offscreen: the root's sign-out and shared-recording
// routes. Start-up as the program runs it is test_app_start.

#include "core/api_client/api_client.h"
#include "core/storage/session_drafts.h"
#include "shell/root/app.h"
#include "shell/root/app_view.h"
#include "shell/sign_in/bloc/persisted_state_store.h"
#include "support/http/fake_http_server.h"
#include "support/main/test_main.h"
#include "toolkit/channels/channel_registry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kavsar;
using kavsar::testing::FakeHttpServer;
using kavsar::testing::FakeResponse;

namespace {

AccessToken testToken() {
    AccessToken token;
    token.accessToken = QStringLiteral("stored-access-token");
    token.tokenType = QStringLiteral("Bearer");
    return token;
}

// Runs a request to its end, whatever the end is (QCoro::waitFor would wait forever on a failure).
void sendAndWait(ApiClient& client, HttpRequest request) {
    bool done = false;
    auto send = [&]() -> QCoro::Task<> {
        try {
            co_await client.http().send(std::move(request));
        } catch (const std::exception&) {
        }
        done = true;
    };
    auto sending = send();
    if (!QTest::qWaitFor([&] { return done; })) {
        qFatal("the request never ended");
    }
}

}  // namespace

class AppRootTest : public QObject {
    Q_OBJECT

private:
    ApiClient& client() { return m_app->apiClient(); }
    toolkit::router::Router& router() { return *m_app->view()->router(); }

    void setToken(std::optional<AccessToken> token) { QCoro::waitFor(client().tokenStep().setToken(token)); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_server.listen());
        QVERIFY(m_folder.isValid());
        // Read once per process by the deployment settings: before the first client is made.
        qputenv("KAVSAR_API_BASE", m_server.url("/api/").toString().toUtf8());
        m_preferences = PersistentStorage::openPreferencesStore(m_folder.filePath("preferences.ini"));
        ApiClient::init(m_preferences, toolkit::protect::DataProtector(m_folder.filePath("protect.key")));
        m_tr = std::make_shared<Tr>(*m_preferences, QStringLiteral("en"));
        kavsar::PersistedStateStore::init(m_folder.filePath("persisted_state.json"),
                                          toolkit::protect::DataProtector(m_folder.filePath("protect.key")));
        m_app = std::make_unique<App>(m_preferences, m_tr,
                                      std::make_shared<kavsar::NumberFormatStore>(PersistentStorage(m_preferences)),
                                      m_channels);
        m_app->resize(1280, 720);
        m_app->show();
        QTRY_COMPARE(router().currentLocation(), QStringLiteral("/login"));
    }

    void cleanupTestCase() { m_app.reset(); }

    // --- the running root -----------------------------------------------------------------

    void signInAndLogoutSignal() {
        setToken(testToken());
        QTRY_COMPARE(router().currentLocation(), QStringLiteral("/a"));
        QCoro::waitFor(client().userStorage().setUserId(QStringLiteral("user-1")));

        m_app->logoutSignal().add();
        QTRY_COMPARE(router().currentLocation(), QStringLiteral("/login"));
        QCOMPARE(m_app->authenticationBloc().status(), AuthStatus::Unauthenticated);
        QVERIFY(!QCoro::waitFor(client().currentToken()));
        QTRY_COMPARE(QCoro::waitFor(client().userStorage().fetchUserId()), QString());
    }

    void refusedRequestSignsOut_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("401") << 401;
        QTest::newRow("403") << 403;
    }
    void refusedRequestSignsOut() {
        QFETCH(int, status);
        setToken(testToken());
        QTRY_COMPARE(router().currentLocation(), QStringLiteral("/a"));
        m_server.on("GET", "/api/refused", FakeResponse::json(status, QByteArray(R"({"message":"no"})")));
        QSignalSpy raised(&m_app->logoutSignal(), &LogoutSignal::raised);
        HttpRequest request = apiRequest("GET", QStringLiteral("refused"));
        // As the typed operations send: only a success status is an answer.
        request.acceptStatus = [](int answer) { return answer >= 200 && answer < 300; };
        sendAndWait(client(), std::move(request));
        QCOMPARE(raised.count(), 1);
        QTRY_COMPARE(router().currentLocation(), QStringLiteral("/login"));
        QVERIFY(!QCoro::waitFor(client().currentToken()));
    }

    // What an open page holds when the server ends the session is kept for the user, and
    // becomes that page's draft again once the same user signs in, with a notice.
    void workIsKeptWhenTheServerEndsTheSession_data() {
        QTest::addColumn<bool>("refusedToken");
        QTest::newRow("a refused token") << true;
        QTest::newRow("the logout signal") << false;
    }
    void workIsKeptWhenTheServerEndsTheSession() {
        QFETCH(bool, refusedToken);
        PersistentStorage preferences(m_preferences);
        const QString draftKey = QStringLiteral("test_form_draft");
        QCoro::waitFor(client().userStorage().setUserId(QStringLiteral("user-7")));
        setToken(testToken());
        QTRY_COMPARE(router().currentLocation(), QStringLiteral("/a"));
        QObject page;
        m_app->sessionDrafts().watch(&page, draftKey, [] { return std::optional<QString>(QStringLiteral("typed")); });
        if (refusedToken) {
            m_server.on("GET", "/api/expired", FakeResponse::json(401, QByteArray("{}")));
            sendAndWait(client(), apiRequest("GET", QStringLiteral("expired")));
        } else {
            m_app->logoutSignal().add();
        }
        QTRY_COMPARE(router().currentLocation(), QStringLiteral("/login"));
        QTRY_VERIFY(QCoro::waitFor(preferences.read(SessionDrafts::slotKey(QStringLiteral("user-7")))).has_value());
        QVERIFY(!QCoro::waitFor(preferences.read(draftKey)));

        QCoro::waitFor(client().userStorage().setUserId(QStringLiteral("user-7")));
        setToken(testToken());
        QTRY_COMPARE(QCoro::waitFor(preferences.read(draftKey)), std::optional<QString>(QStringLiteral("typed")));
        QVERIFY(!QCoro::waitFor(preferences.read(SessionDrafts::slotKey(QStringLiteral("user-7")))));
        QLabel* notice = nullptr;
        QTRY_VERIFY((notice = m_app->findChild<QLabel*>(QStringLiteral("sessionDraftsNoticeText"))));
        QCOMPARE(notice->text(), m_tr->text(QStringLiteral("session_drafts.restored")));
        QCoro::waitFor(preferences.remove(draftKey));
        m_app->authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE(router().currentLocation(), QStringLiteral("/login"));
    }

    void logoutSignalWhileSignedOutIsHarmless() {
        QCOMPARE(router().currentLocation(), QStringLiteral("/login"));
        QSignalSpy changes(&m_app->authenticationBloc(), &AuthenticationBloc::stateChanged);
        m_app->logoutSignal().add();
        m_app->logoutSignal().add();
        QTest::qWait(100);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(router().currentLocation(), QStringLiteral("/login"));
    }

    void sharedRecordingsOpenOneLeadsPage() {
        setToken(testToken());
        QTRY_COMPARE(router().currentLocation(), QStringLiteral("/a"));
        QSignalSpy locations(&router(), &toolkit::router::Router::locationChanged);
        auto first = m_channels.deliverToApplication(AppView::kCallRecordingShareChannel, "sharedAudioReceived");
        auto second = m_channels.deliverToApplication(AppView::kCallRecordingShareChannel, "sharedAudioReceived");
        QTRY_VERIFY(router().currentLocation().startsWith("/lids?sharedAudio="));
        QTest::qWait(100);
        QCOMPARE(locations.count(), 1);
        QVERIFY(QRegularExpression("^/lids\\?sharedAudio=\\d{16,}$").match(router().currentLocation()).hasMatch());
    }

    void sharedRecordingWhileSignedOutWaitsForSignIn() {
        setToken(std::nullopt);
        QTRY_COMPARE(router().currentLocation(), QStringLiteral("/login"));
        auto delivered = m_channels.deliverToApplication(AppView::kCallRecordingShareChannel, "sharedAudioReceived");
        QTest::qWait(100);
        QCOMPARE(router().currentLocation(), QStringLiteral("/login"));
        setToken(testToken());
        QTRY_VERIFY(router().currentLocation().startsWith("/lids?sharedAudio="));
    }

    // A signed-in user finds the interface language in the settings, and it switches at once.
    void theSettingsSwitchTheLanguage() {
        setToken(testToken());
        QTRY_VERIFY(router().currentLocation() != QStringLiteral("/login"));
        QCoro::waitFor(client().userStorage().setBusinessId(QStringLiteral("biz-1")));
        const auto backToEnglish = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("en")); });
        router().go(QStringLiteral("/settings"));
        // The hub's first card opens the general settings, whose first panel is the language.
        QWidget* general = nullptr;
        QTRY_VERIFY((general = m_app->findChild<QWidget*>(QStringLiteral("settingsHubCard_1"))) &&
                    general->isVisible());
        QTest::mouseClick(general, Qt::LeftButton);
        QLabel* title = nullptr;
        QTRY_VERIFY((title = m_app->findChild<QLabel*>(QStringLiteral("languagePanelTitle"))));
        QCOMPARE(title->text(), QStringLiteral("App language"));
        auto* russian = title->parentWidget()->findChild<QPushButton*>(QStringLiteral("languageChoice_ru"));
        QVERIFY(russian);
        russian->click();
        QCOMPARE(m_tr->language(), QStringLiteral("ru"));
        QCOMPARE(title->text(), QStringLiteral("Язык приложения"));
    }

    // Last: it closes the root.
    void channelHandlerGoesWithTheRoot() {
        m_app.reset();
        bool missing = false;
        auto check = [&]() -> QCoro::Task<> {
            try {
                const QString channel = QString::fromLatin1(AppView::kCallRecordingShareChannel);
                const QString method = QStringLiteral("sharedAudioReceived");
                co_await m_channels.deliverToApplication(channel, method);
            } catch (const toolkit::channels::MissingPluginError&) {
                missing = true;
            }
        };
        auto checking = check();
        QTRY_VERIFY(missing);
    }

private:
    FakeHttpServer m_server;
    QTemporaryDir m_folder;
    std::shared_ptr<QSettings> m_preferences;
    std::shared_ptr<Tr> m_tr;
    toolkit::channels::ChannelRegistry m_channels;
    std::unique_ptr<App> m_app;
};

KAVSAR_TEST_MAIN(AppRootTest)
#include "test_app_root.moc"
