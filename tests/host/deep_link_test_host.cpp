// A small program on the host's own code (host::run, its hand-over and relay) whose
// application only listens on the deep-link channel and prints every link it hears of, for
// the test that starts it twice.

#include "host/host_window.h"
#include "host/window_geometry.h"
#include "shell/root/deep_link_entry.h"
#include "shell/root/platform_channels.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>

namespace {

QCoro::Task<std::unique_ptr<QWidget>> listeningApplication(std::vector<std::string>,
                                                           toolkit::channels::ChannelRegistry& channels,
                                                           QWidget* window) {
    channels.setApplicationHandler(QString::fromLatin1(kavsar::platform_channels::kDeepLinks),
                                   [](toolkit::channels::MethodCall call) -> QCoro::Task<QVariant> {
                                       const QString url =
                                           call.arguments.toMap().value(QStringLiteral("url")).toString();
                                       std::printf("%s %s\n", qPrintable(call.method), qPrintable(url));
                                       std::fflush(stdout);
                                       co_return QVariant();
                                   });
    co_return std::make_unique<QLabel>(QStringLiteral("deep links"), window);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return host::run(&listeningApplication, host::entryArguments(QCoreApplication::arguments()));
}
