#include "features/assistant/common/address_launch.h"
#include "shell/root/platform_channels.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "toolkit/channels/channel_registry.h"

#include <QTest>
#include <QUrl>

using namespace kavsar;
using toolkit::channels::MethodCall;

namespace {

// How the launcher answers "canLaunch" and "launch".
enum class LauncherAnswer { yes, no, failure, launchFails, missing };

}  // namespace

Q_DECLARE_METATYPE(LauncherAnswer)

class TestAddressLaunch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnlyWhatTheLauncherCanOpen_data() {
        QTest::addColumn<LauncherAnswer>("answer");
        QTest::addColumn<QStringList>("asked");
        const QString can = QString::fromLatin1(platform_channels::url_launcher::kCanLaunch);
        const QString launch = QString::fromLatin1(platform_channels::url_launcher::kLaunch);
        QTest::newRow("it can") << LauncherAnswer::yes << QStringList{can, launch};
        QTest::newRow("it cannot") << LauncherAnswer::no << QStringList{can};
        QTest::newRow("asking fails") << LauncherAnswer::failure << QStringList{can};
        QTest::newRow("opening fails") << LauncherAnswer::launchFails << QStringList{can, launch};
        QTest::newRow("no launcher") << LauncherAnswer::missing << QStringList{};
    }

    void opensOnlyWhatTheLauncherCanOpen() {
        QFETCH(LauncherAnswer, answer);
        QFETCH(QStringList, asked);
        toolkit::channels::ChannelRegistry channels;
        QStringList calls;
        QStringList urls;
        if (answer != LauncherAnswer::missing) {
            channels.registerHandler(
                QString::fromLatin1(platform_channels::kUrlLauncher),
                [&calls, &urls, answer](MethodCall call) -> QCoro::Task<QVariant> {
                    calls.append(call.method);
                    urls.append(call.arguments.toMap().value(QStringLiteral("url")).toString());
                    const bool asking = call.method == QLatin1String(platform_channels::url_launcher::kCanLaunch);
                    if ((asking && answer == LauncherAnswer::failure) ||
                        (!asking && answer == LauncherAnswer::launchFails))
                        throw toolkit::channels::PlatformError(QStringLiteral("refused"), QStringLiteral("no"));
                    co_return QVariant(answer != LauncherAnswer::no);
                });
        }
        // Neither a refusal nor a missing or failing launcher reaches the caller.
        testing::runTask(assistant::launchWhenPossible(channels, QUrl(QStringLiteral("tel:+998 90 123"))));
        QCOMPARE(calls, asked);
        // The address goes as one encoded text to both methods.
        for (const QString& url : std::as_const(urls))
            QCOMPARE(url, QStringLiteral("tel:+998%2090%20123"));
    }
};

KAVSAR_TEST_MAIN(TestAddressLaunch)
#include "test_address_launch.moc"
