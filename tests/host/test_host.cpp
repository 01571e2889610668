#include "host/host_window.h"
#include "host/native_plugins.h"
#include "host/plugins/url_launcher.h"
#include "host/window_geometry.h"
#include "shell/root/platform_channels.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace host;
using toolkit::channels::MissingPluginError;
using toolkit::channels::PlatformError;
namespace channel = kavsar::platform_channels;

namespace {

struct Outcome {
    bool finished = false;
    QVariant value;
    std::exception_ptr error;

    template <typename Error>
    bool failedWith() const {
        try {
            if (error) {
                std::rethrow_exception(error);
            }
        } catch (const Error&) {
            return true;
        } catch (...) {
        }
        return false;
    }
};

QCoro::Task<> capture(QCoro::Task<QVariant> task, Outcome& outcome) {
    try {
        outcome.value = co_await task;
    } catch (...) {
        outcome.error = std::current_exception();
    }
    outcome.finished = true;
}

// Starts a channel call; the test drives the event loop until it has answered.
struct PendingCall {
    explicit PendingCall(QCoro::Task<QVariant> task) : running(capture(std::move(task), outcome)) {}
    bool wait() {
        return QTest::qWaitFor([this] { return outcome.finished; });
    }

    Outcome outcome;
    QCoro::Task<> running;
};

Outcome call(HostWindow& window, const char* channelName, const char* method, QVariant arguments = {}) {
    PendingCall pending(window.platformServices().channels().invokeMethod(QLatin1String(channelName),
                                                                          QLatin1String(method), arguments));
    if (!pending.wait()) {
        qFatal("a channel call never answered");
    }
    return pending.outcome;
}

// The content, made in the window as the application makes its root; it counts its moves to
// another parent.
class ContentLabel : public QLabel {
public:
    explicit ContentLabel(QWidget* window) : QLabel(QStringLiteral("content"), window) {
        setObjectName(QStringLiteral("content"));
    }
    int moves = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ParentChange)
            ++moves;
        return QLabel::event(event);
    }
};

QCoro::Task<std::unique_ptr<QWidget>> labelEntry(std::vector<std::string>, toolkit::channels::ChannelRegistry&,
                                                 QWidget* window) {
    co_return std::make_unique<ContentLabel>(window);
}

QCoro::Task<std::unique_ptr<QWidget>> throwingEntry(std::vector<std::string>, toolkit::channels::ChannelRegistry&,
                                                    QWidget*) {
    throw std::runtime_error("the application cannot start");
    co_return std::unique_ptr<QWidget>();
}

QCoro::Task<std::unique_ptr<QWidget>> emptyEntry(std::vector<std::string>, toolkit::channels::ChannelRegistry&,
                                                 QWidget*) {
    co_return std::unique_ptr<QWidget>();
}

bool onScreen(const HostWindow& window) {
    return window.windowHandle() && window.windowHandle()->isVisible() &&
           !window.testAttribute(Qt::WA_DontShowOnScreen);
}

// A window opened as the program opens it, with a URL handler that only records.
struct OpenedWindow {
    explicit OpenedWindow(ApplicationEntry entry = &labelEntry)
        : window(std::move(entry), {}, [this](const QUrl& url) {
              opened.append(url);
              return true;
          }) {
        const WindowRequest request = mainWindowRequest();
        opens = window.open(request.title, request.origin, request.size);
    }

    QList<QUrl> opened;
    HostWindow window;
    bool opens = false;
};

}  // namespace

class HostTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scaledWindowRect_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("96 dpi") << 96 << QRect(10, 10, 1280, 720);
        QTest::newRow("120 dpi") << 120 << QRect(12, 12, 1600, 900);
        QTest::newRow("144 dpi") << 144 << QRect(15, 15, 1920, 1080);
        // 17.5 and 2240 x 1260: fractions are cut off, never rounded up.
        QTest::newRow("168 dpi") << 168 << QRect(17, 17, 2240, 1260);
        QTest::newRow("192 dpi") << 192 << QRect(20, 20, 2560, 1440);
    }
    void scaledWindowRect() {
        QFETCH(int, dpi);
        QFETCH(QRect, expected);
        const WindowRequest request = mainWindowRequest();
        QCOMPARE(host::scaledWindowRect(request.origin, request.size, dpi / 96.0), expected);
    }

    void entryArguments_data() {
        QTest::addColumn<QStringList>("process");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << QStringList{"/opt/kavsar/kavsar"} << QStringList{};
        QTest::newRow("two, one with a blank")
            << QStringList{"/opt/kavsar/kavsar", "first", "second part"} << QStringList{"first", "second part"};
        QTest::newRow("non-ASCII") << QStringList{"kavsar", "do‘kon"} << QStringList{"do‘kon"};
    }
    void entryArguments() {
        QFETCH(QStringList, process);
        QFETCH(QStringList, expected);
        QStringList got;
        for (const std::string& argument : host::entryArguments(process)) {
            got.append(QString::fromStdString(argument));
        }
        QCOMPARE(got, expected);
    }

    void windowShowsOnlyAfterTheFirstFrame() {
        HostWindow window(&labelEntry, {});
        QSignalSpy firstFrame(&window, &HostWindow::firstFrame);
        const WindowRequest request = mainWindowRequest();
        QApplication::setWindowIcon(QIcon());
        QVERIFY(window.open(request.title, request.origin, request.size));
        QVERIFY(!onScreen(window));
        QVERIFY(firstFrame.wait());
        QCOMPARE(firstFrame.count(), 1);
        QVERIFY(window.isRevealed());
        // The program's icon is read once the first frame is out.
        QCOMPARE(QApplication::windowIcon().actualSize(QSize(48, 48)), QSize(48, 48));
        QVERIFY(onScreen(window));
        QCOMPARE(window.windowTitle(), QStringLiteral("kavsar"));
        QCOMPARE(window.geometry(), QRect(10, 10, 1280, 720));
        QCOMPARE(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);
        QVERIFY(window.content());
        QCOMPARE(window.content()->objectName(), QStringLiteral("content"));
        QCOMPARE(window.content()->size(), window.size());
        // Made in its place, it is laid out there without being moved.
        QCOMPARE(window.content()->parentWidget(), &window);
        QCOMPARE(static_cast<ContentLabel*>(window.content())->moves, 0);
    }

    void failedApplicationNeverShowsTheWindow_data() {
        QTest::addColumn<ApplicationEntry>("entry");
        QTest::newRow("entry throws") << ApplicationEntry(&throwingEntry);
        QTest::newRow("no root view") << ApplicationEntry(&emptyEntry);
    }
    void failedApplicationNeverShowsTheWindow() {
        QFETCH(ApplicationEntry, entry);
        HostWindow window(entry, {});
        QSignalSpy failed(&window, &HostWindow::applicationFailed);
        QSignalSpy firstFrame(&window, &HostWindow::firstFrame);
        const WindowRequest request = mainWindowRequest();
        QVERIFY(window.open(request.title, request.origin, request.size));
        QVERIFY(failed.count() == 1 || failed.wait());
        QTest::qWait(50);
        QCOMPARE(firstFrame.count(), 0);
        QVERIFY(!onScreen(window));
        QVERIFY(!window.content());
    }

    void exitCode_data() {
        QTest::addColumn<ApplicationEntry>("entry");
        QTest::addColumn<int>("expected");
        QTest::newRow("closed after the first frame") << ApplicationEntry(&labelEntry) << 0;
        QTest::newRow("entry throws") << ApplicationEntry(&throwingEntry) << 1;
        QTest::newRow("no root view") << ApplicationEntry(&emptyEntry) << 1;
    }
    void exitCode() {
        QFETCH(ApplicationEntry, entry);
        QFETCH(int, expected);
        // The user closes the window once it is on screen.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<HostWindow*>(widget); window && window->isRevealed()) {
                    window->close();
                }
            }
        });
        closer.start(10);
        QCOMPARE(host::run(entry, {}), expected);
    }

    void pluginOrder() {
        QStringList kinds;
        for (const NativePlugin& plugin : nativePlugins()) {
            kinds.append(plugin.kind);
        }
        const QStringList expected{"deep links",
                                   "audio playback",
                                   "text conversion to and from code pages",
                                   "network connectivity",
                                   "emoji picker",
                                   "file selection",
                                   "identity-provider authentication",
                                   "identity-provider core",
                                   "embedded web view",
                                   "native alert dialogs",
                                   "real-time media",
                                   "saving images to the gallery",
                                   "geolocation",
                                   "runtime permissions",
                                   "printing",
                                   "audio recording",
                                   "screen information",
                                   "sharing",
                                   "URL launching",
                                   "desktop window control"};
        QCOMPARE(kinds, expected);
    }

    void registersTheServedPluginsInOrder() {
        OpenedWindow opened;
        QCOMPARE(opened.window.platformServices().channels().channels(),
                 (QStringList{channel::kFileSelector, channel::kScreenInfo, channel::kUrlLauncher,
                              channel::kWindowManager}));
        QStringList channels;
        for (const NativePlugin& plugin : nativePlugins()) {
            QVERIFY2(!channels.contains(plugin.channel), qPrintable(plugin.channel));
            channels.append(plugin.channel);
        }
    }

    void unservedPluginsAnswerMissingHandler() {
        OpenedWindow opened;
        for (const NativePlugin& plugin : nativePlugins()) {
            const QByteArray name = plugin.channel.toUtf8();
            if (plugin.registerWith) {
                QVERIFY2(opened.window.platformServices().channels().hasHandler(plugin.channel), name.constData());
            } else {
                QVERIFY2(call(opened.window, name.constData(), "anything").failedWith<MissingPluginError>(),
                         name.constData());
            }
        }
    }

    void urlLauncher_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("launched");
        QTest::newRow("https") << "https://example.org/download/kavsar.exe" << true;
        QTest::newRow("http") << "http://127.0.0.1:8080/x" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://example.org/" << true;
        QTest::newRow("tel") << "tel:+998901234567" << true;
        QTest::newRow("sms") << "sms:+998901234567" << true;
        QTest::newRow("mailto") << "mailto:support@example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("own scheme") << "velqora://meta-connected" << false;
        QTest::newRow("ftp") << "ftp://example.org/x" << false;
        QTest::newRow("http without host") << "http:///x" << false;
        QTest::newRow("empty tel") << "tel:" << false;
        QTest::newRow("relative") << "download/kavsar.exe" << false;
        QTest::newRow("empty") << "" << false;
    }
    void urlLauncher() {
        QFETCH(QString, url);
        QFETCH(bool, launched);
        OpenedWindow opened;
        const QVariantMap arguments{{"url", url}};
        const Outcome can = call(opened.window, channel::kUrlLauncher, channel::url_launcher::kCanLaunch, arguments);
        QCOMPARE(can.value, QVariant(launched));
        QVERIFY(opened.opened.isEmpty());
        const Outcome launch = call(opened.window, channel::kUrlLauncher, channel::url_launcher::kLaunch, arguments);
        QCOMPARE(launch.value, QVariant(launched));
        QCOMPARE(opened.opened.size(), launched ? 1 : 0);
    }

    void urlLauncherReportsAHandlerThatRefuses() {
        HostWindow window(&labelEntry, {}, [](const QUrl&) { return false; });
        const WindowRequest request = mainWindowRequest();
        QVERIFY(window.open(request.title, request.origin, request.size));
        const Outcome launch = call(window, channel::kUrlLauncher, channel::url_launcher::kLaunch,
                                    QVariantMap{{"url", "https://example.org/"}});
        QCOMPARE(launch.value, QVariant(false));
    }

    void windowManagerAppliesTheWindowOptions() {
        OpenedWindow opened;
        HostWindow& window = opened.window;
        namespace wm = channel::window_manager;
        QVERIFY(!call(window, channel::kWindowManager, wm::kWaitUntilReadyToShow).error);
        QVERIFY(!call(window, channel::kWindowManager, wm::kSetTitleBarStyle,
                      QVariantMap{{"titleBarStyle", "normal"}, {"windowButtonVisibility", true}})
                     .error);
        QVERIFY(!call(window, channel::kWindowManager, wm::kSetMinimumSize,
                      QVariantMap{{"width", 900}, {"height", 700}, {"devicePixelRatio", 1.0}})
                     .error);
        QCOMPARE(window.minimumSize(), QSize(900, 700));
        QVERIFY(!call(window, channel::kWindowManager, wm::kShow).error);
        QVERIFY(!call(window, channel::kWindowManager, wm::kSetPreventClose, QVariantMap{{"value", false}}).error);
        QVERIFY(!call(window, channel::kWindowManager, wm::kSetSkipTaskbar, QVariantMap{{"value", false}}).error);
        // What cannot be honoured here fails instead of being dropped.
        QVERIFY(call(window, channel::kWindowManager, wm::kSetPreventClose, QVariantMap{{"value", true}})
                    .failedWith<PlatformError>());
        QVERIFY(call(window, channel::kWindowManager, wm::kSetTitleBarStyle, QVariantMap{{"titleBarStyle", "hidden"}})
                    .failedWith<PlatformError>());
        QVERIFY(call(window, channel::kWindowManager, "maximize").failedWith<MissingPluginError>());

        QTRY_VERIFY(window.isRevealed());
        QVERIFY(onScreen(window));
        // Closing is not intercepted.
        QVERIFY(window.close());
    }

    void fileSelector_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("open, chosen") << channel::file_selector::kOpenFiles << true
                                      << QVariant(QStringList{"chosen.xlsx"});
        QTest::newRow("open, cancelled") << channel::file_selector::kOpenFiles << false << QVariant(QStringList{});
        QTest::newRow("save, chosen") << channel::file_selector::kSaveFile << true << QVariant("new.xlsx");
        QTest::newRow("save, cancelled") << channel::file_selector::kSaveFile << false << QVariant();
    }
    void fileSelector() {
        QFETCH(QString, method);
        QFETCH(bool, accept);
        QFETCH(QVariant, expected);
        QTemporaryDir folder;
        QFile file(folder.filePath("chosen.xlsx"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        OpenedWindow opened;
        const QByteArray methodName = method.toUtf8();
        PendingCall pending(opened.window.platformServices().channels().invokeMethod(
            channel::kFileSelector, methodName,
            QVariantMap{{"title", "Fayl"}, {"filters", QStringList{"Excel (*.xlsx)"}}}));
        QFileDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (dialog = opened.window.findChild<QFileDialog*>()) != nullptr; }));
        QVERIFY(dialog->isVisible());
        // The call is still open while the dialog is: nothing blocks the event loop.
        QVERIFY(!pending.outcome.finished);
        QCOMPARE(dialog->nameFilters(), QStringList{"Excel (*.xlsx)"});
        if (accept) {
            // Typed as the user would: the folder view fills in asynchronously.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(folder.filePath(expected.typeId() == QMetaType::QStringList ? "chosen.xlsx" : "new.xlsx"));
            static_cast<QDialog*>(dialog)->accept();
        } else {
            dialog->reject();
        }
        QVERIFY(pending.wait());
        QVERIFY(!pending.outcome.error);
        QVariant got = pending.outcome.value;
        if (got.typeId() == QMetaType::QStringList) {
            QStringList names;
            for (const QString& path : got.toStringList()) {
                names.append(QFileInfo(path).fileName());
            }
            got = names;
        } else if (!got.isNull()) {
            got = QFileInfo(got.toString()).fileName();
        }
        QCOMPARE(got, expected);
    }

    void screenInfo() {
        OpenedWindow opened;
        const Outcome primary = call(opened.window, channel::kScreenInfo, channel::screen_info::kPrimaryScreen);
        const QVariantMap screen = primary.value.toMap();
        QCOMPARE(screen.value("width").toInt(), QGuiApplication::primaryScreen()->geometry().width());
        QVERIFY(screen.value("devicePixelRatio").toDouble() > 0);
        const Outcome all = call(opened.window, channel::kScreenInfo, channel::screen_info::kAllScreens);
        QCOMPARE(all.value.toList().size(), QGuiApplication::screens().size());
    }
};

KAVSAR_TEST_MAIN(HostTest)
#include "test_host.moc"
