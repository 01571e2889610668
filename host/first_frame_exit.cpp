#include "host/first_frame_exit.h"

#include "host/host_window.h"
#include "toolkit/widgets/first_paint.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <unistd.h>
#include <ctime>
#endif

namespace host {

namespace {

// Milliseconds since the kernel started the process (so the loading of the libraries counts
// too), to the 10 ms of the kernel's clock ticks; -1 where the system does not tell.
qint64 elapsedSinceProcessStart() {
#ifdef Q_OS_LINUX
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    // The fields after the command name, which is in parentheses; the start time is the 22nd field.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (fields.size() < 20 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return -1;
    }
    const qint64 startedMs = fields.at(19).toLongLong() * 1000 / ticksPerSecond;
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - startedMs;
#else
    return -1;
#endif
}

}  // namespace

void exitAfterFirstFrameWhenAsked(HostWindow& window) {
    if (qEnvironmentVariable("KAVSAR_EXIT_AFTER_FIRST_FRAME") != QLatin1String("1")) {
        return;
    }
    QObject::connect(&window, &HostWindow::firstFrame, qApp, [] {
        std::printf("first-frame elapsed-ms=%lld rss-kb=%lld\n", static_cast<long long>(elapsedSinceProcessStart()),
                    static_cast<long long>(toolkit::widgets::residentKilobytes()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

}  // namespace host
