#include "shell/root/font_configuration.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

namespace kavsar {

#ifdef Q_OS_LINUX

namespace {

// Joined by the root, or at the latest as the program ends. Fontconfig keeps one
// configuration per process and may be called from any thread.
std::jthread& reader() {
    static std::jthread thread;
    return thread;
}

}  // namespace

void readFontConfigurationAhead() {
    if (!reader().joinable())
        reader() = std::jthread([] { FcInit(); });
}

void awaitFontConfiguration() {
    if (reader().joinable())
        reader().join();
}

#else

void readFontConfigurationAhead() {}

void awaitFontConfiguration() {}

#endif

}  // namespace kavsar
