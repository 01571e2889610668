// The yardstick of bench_startup: a bare Qt Widgets window with one label, started and
// measured exactly as the program is. At its first painted frame it prints
//   first-frame rss-kb=<resident memory, -1 if unknown>
// and ends with exit code 0.

#include "toolkit/widgets/first_paint.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("kavsar"));
    label.resize(1280, 720);
    toolkit::widgets::afterFirstPaint(&label, [] {
        std::printf("first-frame rss-kb=%lld\n", static_cast<long long>(toolkit::widgets::residentKilobytes()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    label.show();
    return QApplication::exec();
}
