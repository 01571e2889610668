#include "toolkit/channels/channel_registry.h"
#include "support/main/test_main.h"

#include <QCoroTimer>
#include <QTest>

using namespace toolkit::channels;

namespace {

QCoro::Task<QVariant> echo(MethodCall call) {
    co_return QVariantMap{{"channel", call.channel}, {"method", call.method}, {"arguments", call.arguments}};
}

// A plug-in that serves only "ping" and says so for everything else.
QCoro::Task<QVariant> pingOnly(MethodCall call) {
    if (call.method != QLatin1String("ping")) {
        throw MissingPluginError(call.channel, call.method);
    }
    co_return QStringLiteral("pong");
}

struct Outcome {
    bool finished = false;
    QVariant value;
    std::exception_ptr error;

    template <typename Error>
    std::optional<Error> errorAs() const {
        try {
            if (error) {
                std::rethrow_exception(error);
            }
        } catch (const Error& e) {
            return e;
        } catch (...) {
        }
        return std::nullopt;
    }
    std::optional<MissingPluginError> missing() const { return errorAs<MissingPluginError>(); }
};

QCoro::Task<> capture(QCoro::Task<QVariant> task, Outcome& outcome) {
    try {
        outcome.value = co_await task;
    } catch (...) {
        outcome.error = std::current_exception();
    }
    outcome.finished = true;
}

// QCoro::waitFor loses a task's exception and then waits forever, so tests await here.
Outcome run(QCoro::Task<QVariant> task) {
    Outcome outcome;
    auto waiting = capture(std::move(task), outcome);
    if (!QTest::qWaitFor([&outcome] { return outcome.finished; })) {
        qFatal("a channel call never answered");
    }
    return outcome;
}

}  // namespace

class ChannelsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void registeredHandlerAnswers_data() {
        QTest::addColumn<QVariant>("arguments");
        QTest::newRow("no arguments") << QVariant();
        QTest::newRow("text") << QVariant(QStringLiteral("Salom"));
        QTest::newRow("map") << QVariant(QVariantMap{{"id", "AA:BB"}, {"text", "Chek ✓"}, {"copies", 2}});
        QTest::newRow("list") << QVariant(QVariantList{1, "two", true});
    }
    void registeredHandlerAnswers() {
        QFETCH(QVariant, arguments);
        ChannelRegistry registry;
        registry.registerHandler("mornet.bluetooth/print", echo);
        const Outcome outcome = run(registry.invokeMethod("mornet.bluetooth/print", "printText", arguments));
        QVERIFY(!outcome.error);
        const QVariantMap answer = outcome.value.toMap();
        QCOMPARE(answer.value("channel").toString(), QStringLiteral("mornet.bluetooth/print"));
        QCOMPARE(answer.value("method").toString(), QStringLiteral("printText"));
        QCOMPARE(answer.value("arguments"), arguments);
    }

    void handlerRunsOnLaterTurn() {
        ChannelRegistry registry;
        bool ran = false;
        registry.registerHandler("plugins.sharing", [&ran](MethodCall) -> QCoro::Task<QVariant> {
            ran = true;
            co_return true;
        });
        auto task = registry.invokeMethod("plugins.sharing", "share");
        QVERIFY(!ran);
        QVERIFY(!task.isReady());
        QCOMPARE(run(std::move(task)).value, QVariant(true));
        QVERIFY(ran);
    }

    void missingHandlerFailsAsynchronously_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("method");
        QTest::newRow("unregistered channel") << "mornet.call_recording_share"
                                              << "getPendingSharedAudio";
        QTest::newRow("unregistered print channel") << "mornet.bluetooth/print"
                                                    << "scanPrinters";
        QTest::newRow("method the plug-in lacks") << "plugins.ping"
                                                  << "pong";
    }
    void missingHandlerFailsAsynchronously() {
        QFETCH(QString, channel);
        QFETCH(QString, method);
        ChannelRegistry registry;
        registry.registerHandler("plugins.ping", pingOnly);
        auto task = registry.invokeMethod(channel, method);
        QVERIFY(!task.isReady());
        const Outcome outcome = run(std::move(task));
        QVERIFY(outcome.missing());
        QCOMPARE(outcome.missing()->channel(), channel);
        QCOMPARE(outcome.missing()->method(), method);
        const QString text = QString::fromStdString(outcome.missing()->what());
        QVERIFY2(text.contains(channel) && text.contains(method), qPrintable(text));
    }

    void missingHandlerIsAChannelError() {
        ChannelRegistry registry;
        QVERIFY(run(registry.invokeMethod("mornet.bluetooth/print", "x")).errorAs<ChannelError>());
    }

    void knownMethodOfPartialPluginAnswers() {
        ChannelRegistry registry;
        registry.registerHandler("plugins.ping", pingOnly);
        QCOMPARE(run(registry.invokeMethod("plugins.ping", "ping")).value, QVariant(QStringLiteral("pong")));
    }

    void platformErrorReachesCaller() {
        ChannelRegistry registry;
        registry.registerHandler("plugins.url_launcher", [](MethodCall) -> QCoro::Task<QVariant> {
            throw PlatformError("launch_failed", "No program opens tel: links", QVariantMap{{"url", "tel:+998"}});
            co_return {};
        });
        const auto error = run(registry.invokeMethod("plugins.url_launcher", "launch")).errorAs<PlatformError>();
        QVERIFY(error);
        QCOMPARE(error->code(), QStringLiteral("launch_failed"));
        QCOMPARE(error->message(), QStringLiteral("No program opens tel: links"));
        QCOMPARE(error->details().toMap().value("url").toString(), QStringLiteral("tel:+998"));
        QVERIFY(!run(registry.invokeMethod("plugins.url_launcher", "launch")).missing());
    }

    void registrationOrderIsKept() {
        // Deliberately not alphabetical, as the host's fixed order is not.
        const QStringList order{"plugins.deep_links",   "plugins.audio_playback", "plugins.charset",
                                "plugins.connectivity", "plugins.emoji_picker",   "plugins.file_selector",
                                "plugins.auth",         "plugins.core",           "plugins.web_view",
                                "plugins.url_launcher", "plugins.window_manager"};
        ChannelRegistry registry;
        for (const QString& name : order) {
            registry.registerHandler(name, echo);
        }
        QCOMPARE(registry.channels(), order);
        for (const QString& name : order) {
            QVERIFY(registry.hasHandler(name));
        }
        QVERIFY(!registry.hasHandler("mornet.bluetooth/print"));
    }

    void duplicateChannelRefused() {
        ChannelRegistry registry;
        registry.registerHandler("plugins.printing", pingOnly);
        registry.registerHandler("plugins.sharing", echo);
        try {
            registry.registerHandler("plugins.printing", echo);
            QFAIL("a second handler for one channel was accepted");
        } catch (const DuplicateChannelError& error) {
            QCOMPARE(error.channel(), QStringLiteral("plugins.printing"));
            QVERIFY(QString::fromStdString(error.what()).contains("plugins.printing"));
        }
        QCOMPARE(registry.channels(), QStringList({"plugins.printing", "plugins.sharing"}));
        QCOMPARE(run(registry.invokeMethod("plugins.printing", "ping")).value, QVariant(QStringLiteral("pong")));
    }

    void emptyRegistrationRefused() {
        ChannelRegistry registry;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, registry.registerHandler("", echo));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, registry.registerHandler("plugins.x", Handler()));
        QVERIFY(registry.channels().isEmpty());
    }

    void registryGoneBeforeTheAnswer() {
        auto registry = std::make_unique<ChannelRegistry>();
        registry->registerHandler("plugins.sharing", echo);
        auto task = registry->invokeMethod("plugins.sharing", "share");
        registry.reset();
        QVERIFY(run(std::move(task)).missing());
    }

    void applicationHandlerReceivesNativeCalls() {
        ChannelRegistry registry;
        int received = 0;
        registry.setApplicationHandler("mornet.call_recording_share",
                                       [&received](MethodCall call) -> QCoro::Task<QVariant> {
                                           if (call.method == QLatin1String("sharedAudioReceived")) {
                                               ++received;
                                           }
                                           co_return {};
                                       });
        auto task = registry.deliverToApplication("mornet.call_recording_share", "sharedAudioReceived");
        QCOMPARE(received, 0);
        run(std::move(task));
        QCOMPARE(received, 1);
        // The application's handler is not a native plug-in: calling the channel still fails.
        QVERIFY(run(registry.invokeMethod("mornet.call_recording_share", "getPendingSharedAudio")).missing());
    }

    void applicationHandlerReplacedAndRemoved() {
        ChannelRegistry registry;
        registry.setApplicationHandler("app.events", echo);
        registry.setApplicationHandler("app.events", pingOnly);
        QCOMPARE(run(registry.deliverToApplication("app.events", "ping")).value, QVariant(QStringLiteral("pong")));
        registry.setApplicationHandler("app.events", Handler());
        const Outcome outcome = run(registry.deliverToApplication("app.events", "ping"));
        QVERIFY(outcome.missing());
        QCOMPARE(outcome.missing()->channel(), QStringLiteral("app.events"));
    }

    void handlerMayRemoveItselfWhileRunning() {
        ChannelRegistry registry;
        registry.setApplicationHandler("app.once", [&registry](MethodCall call) -> QCoro::Task<QVariant> {
            registry.setApplicationHandler(call.channel, Handler());
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            co_return std::move(call.method);
        });
        QCOMPARE(run(registry.deliverToApplication("app.once", "first")).value, QVariant(QStringLiteral("first")));
        QVERIFY(run(registry.deliverToApplication("app.once", "second")).missing());
    }
};

KAVSAR_TEST_GUILESS_MAIN(ChannelsTest)
#include "test_channels.moc"
