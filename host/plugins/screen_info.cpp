#include "host/plugins/screen_info.h"

#include "host/platform_services.h"
#include "shell/root/platform_channels.h"

#include <QGuiApplication>
#include <QScreen>

namespace host {

namespace {

namespace channel = kavsar::platform_channels;
using toolkit::channels::MethodCall;

QVariantMap describe(const QScreen& screen) {
    const QRect geometry = screen.geometry();
    const QRect available = screen.availableGeometry();
    return {
        {QStringLiteral("name"), screen.name()},
        {QStringLiteral("x"), geometry.x()},
        {QStringLiteral("y"), geometry.y()},
        {QStringLiteral("width"), geometry.width()},
        {QStringLiteral("height"), geometry.height()},
        {QStringLiteral("availableX"), available.x()},
        {QStringLiteral("availableY"), available.y()},
        {QStringLiteral("availableWidth"), available.width()},
        {QStringLiteral("availableHeight"), available.height()},
        {QStringLiteral("devicePixelRatio"), screen.devicePixelRatio()},
    };
}

QCoro::Task<QVariant> handleScreenInfo(MethodCall call) {
    if (call.method == QLatin1String(channel::screen_info::kPrimaryScreen)) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        co_return primary ? QVariant(describe(*primary)) : QVariant();
    }
    if (call.method == QLatin1String(channel::screen_info::kAllScreens)) {
        QVariantList screens;
        for (const QScreen* screen : QGuiApplication::screens()) {
            screens.append(describe(*screen));
        }
        co_return screens;
    }
    throw toolkit::channels::MissingPluginError(call.channel, call.method);
}

}  // namespace

void registerScreenInfo(PlatformServices& services) {
    services.channels().registerHandler(QLatin1String(channel::kScreenInfo), &handleScreenInfo);
}

}  // namespace host
