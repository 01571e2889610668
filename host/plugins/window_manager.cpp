#include "host/plugins/window_manager.h"

#include "host/host_window.h"
#include "host/platform_services.h"
#include "shell/root/platform_channels.h"

#include <QPointer>

namespace host {

namespace {

namespace channel = kavsar::platform_channels;
namespace method = kavsar::platform_channels::window_manager;
using toolkit::channels::MethodCall;
using toolkit::channels::PlatformError;

PlatformError unsupported(const MethodCall& call) {
    return PlatformError(QStringLiteral("unsupported"),
                         QStringLiteral("%1 with these arguments is not available on this platform").arg(call.method));
}

QCoro::Task<QVariant> handleWindowManager(QPointer<HostWindow> window, MethodCall call) {
    if (!window) {
        throw PlatformError(QStringLiteral("no_window"), QStringLiteral("The main window is gone"));
    }
    const QVariantMap arguments = call.arguments.toMap();
    const QString& name = call.method;
    if (name == QLatin1String(method::kWaitUntilReadyToShow)) {
        window->setWindowState(Qt::WindowNoState);
    } else if (name == QLatin1String(method::kSetTitleBarStyle)) {
        // Only the system's normal frame with its buttons exists here.
        if (arguments.value(QStringLiteral("titleBarStyle")).toString() != QLatin1String("normal") ||
            !arguments.value(QStringLiteral("windowButtonVisibility"), true).toBool()) {
            throw unsupported(call);
        }
    } else if (name == QLatin1String(method::kSetMinimumSize)) {
        // Qt's units are already device-independent, so the pixel ratio sent along is not applied again.
        window->setMinimumSize(arguments.value(QStringLiteral("width")).toInt(),
                               arguments.value(QStringLiteral("height")).toInt());
    } else if (name == QLatin1String(method::kShow)) {
        window->requestShow();
    } else if (name == QLatin1String(method::kFocus)) {
        window->activateWindow();
    } else if (name == QLatin1String(method::kSetPreventClose) || name == QLatin1String(method::kSetSkipTaskbar)) {
        if (arguments.value(QStringLiteral("value")).toBool()) {
            throw unsupported(call);
        }
    } else {
        throw toolkit::channels::MissingPluginError(call.channel, call.method);
    }
    co_return QVariant();
}

}  // namespace

void registerWindowManager(PlatformServices& services) {
    QPointer<HostWindow> window(&services.window());
    services.channels().registerHandler(QLatin1String(channel::kWindowManager), [window](MethodCall call) {
        return handleWindowManager(window, std::move(call));
    });
}

}  // namespace host
