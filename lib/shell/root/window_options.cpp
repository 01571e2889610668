#include "shell/root/window_options.h"

#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <vector>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcWindow, "kavsar.window")

namespace method = platform_channels::window_manager;

QCoro::Task<void> step(toolkit::channels::ChannelRegistry& channels, QString name, QVariantMap arguments) {
    const QString channel = QLatin1String(platform_channels::kWindowManager);
    const QVariant values = arguments.isEmpty() ? QVariant() : QVariant(arguments);
    try {
        co_await channels.invokeMethod(channel, name, values);
    } catch (const toolkit::channels::ChannelError& error) {
        qCWarning(lcWindow) << "window option not applied:" << error.what();
    }
}

// Made outside the coroutine: GCC 12 cannot keep QStringLiteral's temporaries in a coroutine frame.
QVariantMap normalTitleBar() {
    return {{QStringLiteral("titleBarStyle"), QStringLiteral("normal")},
            {QStringLiteral("windowButtonVisibility"), true}};
}

QVariantMap minimumSize(const QSize& size) {
    return {{QStringLiteral("width"), size.width()},
            {QStringLiteral("height"), size.height()},
            {QStringLiteral("devicePixelRatio"), qApp->devicePixelRatio()}};
}

QVariantMap flag(bool value) {
    return {{QStringLiteral("value"), value}};
}

}  // namespace

QCoro::Task<void> applyWindowOptions(toolkit::channels::ChannelRegistry& channels, WindowOptions options) {
    // Every call in its own statement, its arguments named: GCC 12 mishandles temporaries
    // inside co_await expressions.
    struct Step {
        const char* method;
        QVariantMap arguments;
    };
    const std::vector<Step> steps{
        {method::kWaitUntilReadyToShow, {}},
        {method::kSetTitleBarStyle, normalTitleBar()},
        {method::kSetMinimumSize, minimumSize(options.minimumSize)},
        {method::kShow, {}},
        {method::kFocus, {}},
        {method::kSetPreventClose, flag(options.preventClose)},
        {method::kSetSkipTaskbar, flag(options.skipTaskbar)},
    };
    for (const Step& each : steps) {
        const QString name = QLatin1String(each.method);
        co_await step(channels, name, each.arguments);
    }
}

}  // namespace kavsar
