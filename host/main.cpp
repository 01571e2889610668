// kavsar: the program the user starts. It prepares the process, opens the main window and
// runs the application library inside it until the window is closed.

#include "shell/root/main.h"
#include "shell/root/font_configuration.h"
#include "core/deep_links/deep_link.h"
#include "host/host_window.h"
#include "host/win32/version.h"
#include "host/window_geometry.h"

#ifdef Q_OS_WIN
#include "host/win32/com_apartment.h"
#include "host/win32/command_line.h"
#include "host/win32/console.h"
#include "host/win32/url_scheme.h"
#endif

#include <QApplication>

int main(int argc, char* argv[]) {
    // Before everything else: it has the start-up's first milliseconds to itself.
    kavsar::readFontConfigurationAhead();
#ifdef Q_OS_WIN
    host::win32::AttachDiagnosticConsole();
#endif
#ifdef Q_OS_WIN
    host::win32::InitializeComApartment();
#endif
    // Qt WebEngine, loaded with the features for the pages that show web content, can share
    // the window's graphics only when this is set before the application exists; setting it
    // loads nothing.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kavsar"));
    QApplication::setApplicationVersion(QStringLiteral(KAVSAR_VERSION_TEXT));

    std::vector<std::string> arguments = host::entryArguments(QCoreApplication::arguments());
#ifdef Q_OS_WIN
    arguments = host::win32::CommandLineArgumentsUtf8();
#endif
#ifdef Q_OS_WIN
    host::win32::RegisterUrlScheme(kavsar::kDeepLinkScheme);
#endif
    const int exitCode = host::run(&kavsar::main, std::move(arguments));
    // COM stays initialised when start-up failed: the process ends right after.
#ifdef Q_OS_WIN
    if (exitCode == 0)
        host::win32::ReleaseComApartment();
#endif
    return exitCode;
}
