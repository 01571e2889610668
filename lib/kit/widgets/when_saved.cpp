#include "kit/widgets/when_saved.h"

#include <utility>

namespace kavsar {

QCoro::Task<void> whenSaved(QPointer<QObject> page, QCoro::Task<bool> editing, std::function<void()> then) {
    const bool saved = co_await std::move(editing);
    if (page && saved)
        then();
}

}  // namespace kavsar
