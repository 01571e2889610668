#include "kit/style/shown_messages.h"

namespace kavsar {

namespace {

ShownMessages::Watcher& shownMessagesWatcher() {
    static ShownMessages::Watcher watcher;
    return watcher;
}

}  // namespace

void ShownMessages::watch(Watcher watcher) {
    shownMessagesWatcher() = std::move(watcher);
}

void ShownMessages::report(const QString& text) {
    if (const Watcher& watcher = shownMessagesWatcher(); watcher && !text.isEmpty())
        watcher(text);
}

}  // namespace kavsar
