// Start-up as the program runs it: in a child process of this test (so that every start is a
// cold one with its own token store), linked, as the program is, with the first window's
// library alone, so the root loads the features library itself.

#include "kit/style/app_style.h"
#include "shell/root/app.h"
#include "shell/root/app_features.h"
#include "shell/root/app_view.h"
#include "shell/root/main.h"
#include "shell/router/app_router.h"
#include "support/http/fake_http_server.h"
#include "toolkit/channels/channel_registry.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kavsar;
using kavsar::testing::FakeHttpServer;

namespace {

constexpr char kChildVariable[] = "KAVSAR_TEST_START_CHILD";
constexpr char kStoredTokenVariable[] = "KAVSAR_TEST_STORED_TOKEN";
constexpr char kSecretKey[] = "sk-test-never-printed";

AccessToken testToken() {
    AccessToken token;
    token.accessToken = QStringLiteral("stored-access-token");
    token.tokenType = QStringLiteral("Bearer");
    return token;
}

// Which of the application's sheets is set: the first window's alone or the whole one.
const char* sheetSet() {
    const QString sheet = qApp->styleSheet();
    if (sheet == AppStyle::styleSheet())
        return "whole";
    return sheet == AppStyle::firstWindowStyleSheet() ? "first" : "other";
}

// Whether Qt WebEngine's library is in this process: it comes with the web library, which no
// first page loads.
const char* webEngineLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return "unknown";
    return maps.readAll().contains("libQt6WebEngineCore") ? "yes" : "no";
}

// Tells, at the first widget painted, whether Qt WebEngine was loaded by then.
class FirstPaintProbe : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_told && event->type() == QEvent::Paint) {
            m_told = true;
            std::printf("first frame webengine %s\n", webEngineLoaded());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_told = false;
};

// The child: the application started as the host starts it, without the host's plug-ins (so
// the window options fail as missing handlers and start-up goes on). It prints every location
// of the router (the first as it starts) with whether the features were loaded by then and, at
// the start, which style sheet is set; then, a moment after the first frame, the location it
// settled on, the page shown there and the sheet.
int runChild(int argc, char** argv) {
    // As the host sets it: the web engine, loaded after the application exists, needs it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kavsar"));
    if (qEnvironmentVariable(kStoredTokenVariable) == QLatin1String("1")) {
        CustomTokenStorage storage(PersistentStorage(PersistentStorage::openPreferencesStore()),
                                   toolkit::protect::DataProtector());
        QCoro::waitFor(storage.write(testToken()));
    }
    FirstPaintProbe probe;
    application.installEventFilter(&probe);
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
        std::printf("start %s features %s sheet %s\n", qPrintable(router->currentLocation()),
                    featureHooks().empty() ? "no" : "yes", sheetSet());
        QObject::connect(router, &toolkit::router::Router::locationChanged, [](const QString& location) {
            std::printf("location %s features %s\n", qPrintable(location), featureHooks().empty() ? "no" : "yes");
        });
        QObject::connect(app->view(), &AppView::firstFrameHandled, [app, router] {
            QTimer::singleShot(300, [app, router] {
                const bool registration = app->view()->appRouter().options().pages.find(QStringLiteral("RegisterScreen"));
                std::printf("final %s page %s registration %s sheet %s webengine %s\n",
                            qPrintable(router->currentLocation()),
                            router->currentPage() ? router->currentPage()->metaObject()->className() : "none",
                            registration ? "yes" : "no", sheetSet(), webEngineLoaded());
                // The first page that shows a web page brings the web library, and the engine.
                const std::unique_ptr<QWidget> webPage =
                    app->view()->appRouter().embeddedPage(QStringLiteral("DuredUzScreen"));
                std::printf("web page %s webengine %s\n", webPage ? "built" : "missing", webEngineLoaded());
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

struct ChildRun {
    int exitCode = -1;
    QString output;
    QString finalLocation;
    QString finalPage;
    bool registrationPage = false;
    QString finalSheet;
    QString finalWebEngine;
};

}  // namespace

class AppStartTest : public QObject {
    Q_OBJECT

public:
    AppStartTest() { m_program = QCoreApplication::applicationFilePath(); }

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
            QRegularExpression("^final (\\S+) page (\\S+) registration (\\S+) sheet (\\S+) webengine (\\S+)$",
                               QRegularExpression::MultilineOption)
                .match(run.output);
        if (match.hasMatch()) {
            run.finalLocation = match.captured(1);
            run.finalPage = match.captured(2);
            run.registrationPage = match.captured(3) == QLatin1String("yes");
            run.finalSheet = match.captured(4);
            run.finalWebEngine = match.captured(5);
        }
        return run;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_server.listen()); }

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
        // Whichever page it lands on is the real one, and the features are there by then.
        QVERIFY2(run.finalPage != QLatin1String("kavsar::PlaceholderPage"), qPrintable(run.output));
        QVERIFY2(run.registrationPage, qPrintable(run.output));
        QVERIFY2(!run.output.contains("cannot be loaded"), qPrintable(run.output));
        // Neither first page uses the web engine, and neither start loads it: it comes with the
        // first page that shows a web page.
        QVERIFY2(run.output.contains("first frame webengine no"), qPrintable(run.output));
        QCOMPARE(run.finalWebEngine, QStringLiteral("no"));
        QVERIFY2(run.output.contains("web page built webengine yes"), qPrintable(run.output));
        QCOMPARE(run.finalSheet, QStringLiteral("whole"));
        if (storedToken) {
            // The session's pages, and the rules they are drawn with, were there before the
            // router first turned to one.
            QVERIFY2(run.output.contains("start /a features yes sheet whole"), qPrintable(run.output));
            QVERIFY2(!run.output.contains("/a features no"), qPrintable(run.output));
        } else {
            // Signed out, the sign-in page is the first page shown, before the features and
            // the rest of the sheet are loaded, and the home page never flashes up.
            QVERIFY2(run.output.contains("start /login features no sheet first"), qPrintable(run.output));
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

    // The chat-completion key is optional: a start without it goes on and, at the default
    // log rules, says nothing about it.
    void startWithoutChatKeyIsQuietAndGoesOn() {
        const ChildRun run = startChild({});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.finalLocation, QStringLiteral("/login"));
        for (const char* part : {"OPENAI_API_KEY", ".env file", "kavsar.env", "chat-completion key"})
            QVERIFY2(!run.output.contains(QLatin1String(part)), qPrintable(run.output));
    }

    // Switched on, the start-up's details say why the AI features are not configured.
    void missingChatKeyIsADebugDetail() {
        QProcessEnvironment extra;
        extra.insert("QT_LOGGING_RULES", "kavsar.startup.debug=true");
        const ChildRun run = startChild(extra);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains("no chat-completion key: OPENAI_API_KEY"), qPrintable(run.output));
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

private:
    QString m_program;
    FakeHttpServer m_server;
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        return runChild(argc, argv);
    }
    QApplication application(argc, argv);
    AppStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_app_start.moc"
