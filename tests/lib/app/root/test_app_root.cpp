// The application root driven for real, offscreen: start-up as the host runs it (in a child
// process of this test, so that every start is a cold one with its own token store), and the
// root's sign-out and shared-recording routes in this process.

#include "api_client/api_client.h"
#include "app/root/app.h"
#include "app/root/app_view.h"
#include "app/root/main.h"
#include "login/bloc/sign_in/persisted_state_store.h"
#include "support/http/fake_http_server.h"
#include "toolkit/channels/channel_registry.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kavsar;
using kavsar::testing::FakeHttpServer;
using kavsar::testing::FakeResponse;

namespace {

constexpr char kChildVariable[] = "KAVSAR_TEST_ROOT_CHILD";
constexpr char kStoredTokenVariable[] = "KAVSAR_TEST_STORED_TOKEN";
constexpr char kSecretKey[] = "sk-test-never-printed";

AccessToken testToken() {
    AccessToken token;
    token.accessToken = QStringLiteral("stored-access-token");
    token.tokenType = QStringLiteral("Bearer");
    return token;
}

// The child: the application started as the host starts it, without the host's plug-ins (so
// the window options fail as missing handlers and start-up goes on). It prints every location
// of the router, then the location it settled on a moment after the first frame.
int runChild(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kavsar"));
    if (qEnvironmentVariable(kStoredTokenVariable) == QLatin1String("1")) {
        CustomTokenStorage storage(PersistentStorage(PersistentStorage::openPreferencesStore()),
                                   toolkit::protect::DataProtector());
        QCoro::waitFor(storage.write(testToken()));
    }
    toolkit::channels::ChannelRegistry channels;
    std::unique_ptr<QWidget> root;
    auto start = [&]() -> QCoro::Task<> {
        const std::vector<std::string> arguments;
        root = co_await kavsar::main(arguments, channels);
        auto* app = qobject_cast<App*>(root.get());
        if (!app) {
            QCoreApplication::exit(3);
            co_return;
        }
        toolkit::router::Router* router = app->view()->router();
        QObject::connect(router, &toolkit::router::Router::locationChanged,
                         [](const QString& location) { std::printf("location %s\n", qPrintable(location)); });
        QObject::connect(app->view(), &AppView::firstFrameHandled, [router] {
            QTimer::singleShot(300, [router] {
                std::printf("final %s\n", qPrintable(router->currentLocation()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        });
        root->resize(1280, 720);
        root->show();
    };
    QCoro::Task<> starting = start();
    return QApplication::exec();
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

struct ChildRun {
    int exitCode = -1;
    QString output;
    QString finalLocation;
};

}  // namespace

class AppRootTest : public QObject {
    Q_OBJECT

public:
    AppRootTest() { m_program = QCoreApplication::applicationFilePath(); }

private:
    ChildRun startChild(const QProcessEnvironment& extra) {
        QTemporaryDir home;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildVariable, "1");
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_DOCUMENTS_DIR", home.filePath("documents"));
        environment.insert("KAVSAR_API_BASE", m_server.url("/api/").toString());
        environment.remove("OPENAI_API_KEY");
        for (const QString& key : extra.keys()) {
            environment.insert(key, extra.value(key));
        }
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(m_program);
        ChildRun run;
        // The fake server lives in this process: keep its loop running while the child works.
        if (!QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 20000)) {
            child.kill();
            child.waitForFinished();
        }
        run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        run.output = QString::fromUtf8(child.readAll());
        const QRegularExpressionMatch match =
            QRegularExpression("^final (\\S+)$", QRegularExpression::MultilineOption).match(run.output);
        run.finalLocation = match.hasMatch() ? match.captured(1) : QString();
        return run;
    }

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
        login::PersistedStateStore::init(m_folder.filePath("persisted_state.json"),
                                         toolkit::protect::DataProtector(m_folder.filePath("protect.key")));
        m_app = std::make_unique<App>(m_preferences, m_tr,
                                      std::make_shared<sozlamalar::NumberFormatStore>(PersistentStorage(m_preferences)),
                                      m_channels);
        m_app->resize(1280, 720);
        m_app->show();
        QTRY_COMPARE(router().currentLocation(), QStringLiteral("/login"));
    }

    void cleanupTestCase() { m_app.reset(); }

    // --- start-up, each in a process of its own ------------------------------------------

    void startLandsOnTheRightPage_data() {
        QTest::addColumn<bool>("storedToken");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored token") << true << "/a";
        QTest::newRow("no token") << false << "/login";
    }
    void startLandsOnTheRightPage() {
        QFETCH(bool, storedToken);
        QFETCH(QString, expected);
        QProcessEnvironment extra;
        extra.insert(kStoredTokenVariable, storedToken ? "1" : "0");
        m_server.clearRequests();
        const ChildRun run = startChild(extra);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QCOMPARE(run.finalLocation, expected);
        // Signed out, the sign-in page is the first page shown: the home page never flashes up.
        if (!storedToken) {
            QVERIFY2(!run.output.contains("location /a"), qPrintable(run.output));
        }
        // After the first frame the update check asks the server.
        QVERIFY(QTest::qWaitFor([&] {
            for (const auto& request : m_server.requests()) {
                if (request.path == QLatin1String("/api/app/update")) {
                    return true;
                }
            }
            return false;
        }));
    }

    void startWithoutChatKeyWarnsAndGoesOn() {
        const ChildRun run = startChild({});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains("Warning: .env file not found, continuing execution. Error: "),
                 qPrintable(run.output));
        QCOMPARE(run.finalLocation, QStringLiteral("/login"));
    }

    void startWithChatKeyNeverPrintsIt() {
        QProcessEnvironment extra;
        extra.insert("OPENAI_API_KEY", kSecretKey);
        extra.insert("QT_LOGGING_RULES", "*.debug=true");
        const ChildRun run = startChild(extra);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!run.output.contains(".env file not found"));
        QVERIFY(!run.output.contains(kSecretKey));
    }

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
    QString m_program;
    FakeHttpServer m_server;
    QTemporaryDir m_folder;
    std::shared_ptr<QSettings> m_preferences;
    std::shared_ptr<Tr> m_tr;
    toolkit::channels::ChannelRegistry m_channels;
    std::unique_ptr<App> m_app;
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        return runChild(argc, argv);
    }
    QApplication application(argc, argv);
    AppRootTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_app_root.moc"
