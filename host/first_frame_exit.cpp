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

// The object names of the shown widgets named as a page or a view, outermost first
// ("AppView,loginView"), so that a script can tell which screen was painted; "-" when none is.
QString shownPages(const QWidget& window) {
    QStringList pages;
    QList<const QWidget*> level{&window};
    while (!level.isEmpty()) {
        QList<const QWidget*> next;
        for (const QWidget* widget : level) {
            const QString name = widget->objectName();
            if (widget != &window && (name.endsWith(u"View") || name.endsWith(u"Page")))
                pages << name;
            for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (child->isVisible())
                    next << child;
            }
        }
        level = next;
    }
    return pages.isEmpty() ? QStringLiteral("-") : pages.join(u',');
}

}  // namespace

void exitAfterFirstFrameWhenAsked(HostWindow& window) {
    if (qEnvironmentVariable("KAVSAR_EXIT_AFTER_FIRST_FRAME") != QLatin1String("1")) {
        return;
    }
    QObject::connect(&window, &HostWindow::firstFrame, qApp, [&window] {
        std::printf("first-frame elapsed-ms=%lld rss-kb=%lld pages=%s\n",
                    static_cast<long long>(elapsedSinceProcessStart()),
                    static_cast<long long>(toolkit::widgets::residentKilobytes()), qPrintable(shownPages(window)));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

}  // namespace host
