#include "host/font_warmup.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace host {

// fontconfig reads its configuration and its font caches the first time it is asked, which Qt
// does for the first window's first text: some eight milliseconds on the way to the first
// frame. Asked at the very start on a thread of its own, it is done while Qt starts, and Qt's
// own call finds it ready. fontconfig may be called from several threads; a caller racing this
// one builds and drops a configuration of its own, which only costs the work again.
void warmFontConfiguration() {
    std::thread([] { FcInit(); }).detach();
}

}  // namespace host
