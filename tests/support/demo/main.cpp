// The demo shop's server for trying the program: scripts/run starts it and points the
// program at it. It listens on 127.0.0.1 only and keeps everything in memory.

#include "demo_server.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    // The demo's pictures (product photos, the market's banners) measure and draw text, which
    // needs a GUI application; it shows no window, so it needs no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("The kavsar demo server (127.0.0.1 only)."));
    options.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (0: a free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption environmentFile(
        QStringLiteral("environment-file"),
        QStringLiteral("Once listening, write the program's deployment settings for this server to this file."),
        QStringLiteral("file"));
    const QCommandLineOption printerFile(QStringLiteral("printer-file"),
                                         QStringLiteral("Append every job the demo printer receives to this file."),
                                         QStringLiteral("file"));
    options.addOption(port);
    options.addOption(environmentFile);
    options.addOption(printerFile);
    options.process(application);

    kavsar::demo::DemoServer server;
    // What a shop that composed its roles' start pages shows its single-role staff.
    server.composeRoleDashboards();
    bool portRead = false;
    const uint wanted = options.value(port).toUInt(&portRead);
    if (!portRead || wanted > 65535 || !server.listen(quint16(wanted))) {
        std::fprintf(stderr, "demo server: cannot listen on 127.0.0.1:%s\n", qPrintable(options.value(port)));
        return 1;
    }
    std::printf("demo server: %s (notifications: %s)\n", qPrintable(server.apiBase().toString()),
                qPrintable(server.webSocketEndpoint().toString()));
    std::printf("demo label scale: %s:%u (UDP)\n", qPrintable(server.fakeScale().address()),
                unsigned(server.fakeScale().port()));
    std::printf("demo label printer: 127.0.0.1:%u (the label and price-tag printer settings, LAN)\n",
                unsigned(server.printerPort()));
    if (options.isSet(printerFile)) {
        server.savePrintedJobsTo(options.value(printerFile));
        std::printf("demo printer jobs are appended to %s\n", qPrintable(options.value(printerFile)));
    }
    std::printf("demo accounts (login / password):\n");
    for (const kavsar::demo::DemoAccount& account : server.catalogue().accounts)
        std::printf("  %-10s / %-12s %s\n", qPrintable(account.login), qPrintable(account.password),
                    qPrintable(account.description));
    std::fflush(stdout);
    if (options.isSet(environmentFile)) {
        const QByteArray settings = server.deploymentSettings().join(u'\n').toUtf8() +
                                    // The fake chat-completion service's own key, never a real one.
                                    "\nOPENAI_API_KEY=" + QByteArray(kavsar::demo::DemoServer::kChatCompletionKey) +
                                    '\n';
        QSaveFile file(options.value(environmentFile));
        if (!file.open(QIODevice::WriteOnly) || file.write(settings) < 0 || !file.commit()) {
            std::fprintf(stderr, "demo server: cannot write %s\n", qPrintable(options.value(environmentFile)));
            return 1;
        }
    }
    return application.exec();
}
