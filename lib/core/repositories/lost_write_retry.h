#pragma once

// A write without an id of the client's (a transfer between branches, a new expense or
// purchase) whose answer was lost stays "maybe stored" until the server's records say; the next
// write of the same form looks for it first. The body of send() is in lost_write_retry_send.h,
// for the files that send.

#include "core/repositories/lost_answer.h"

#include <QCoroTask>
#include <QPointer>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {

template <typename T>
class LostWriteRetry {
public:
    // What asks the records for a write sent at a time.
    using Finder = std::function<FindWrite(const T& write, qint64 sentAtMs)>;

    // Sends `write`, made at `sentAtMs`, through sendOnce with `send`, the lost one looked for
    // first. When the records hold the lost one and `write` is another (`same` tells), `write`
    // still goes out. None once `owner` has gone; the lost write is kept for the next send.
    QCoro::Task<std::optional<WriteResult>> send(QPointer<QObject> owner, T write, qint64 sentAtMs, SendWrite send,
                                                 Finder finder, std::function<bool(const T&, const T&)> same);

private:
    struct Lost {
        std::shared_ptr<const T> write;
        qint64 sentAtMs = 0;
    };
    std::shared_ptr<Lost> m_lost = std::make_shared<Lost>();
};

}  // namespace kavsar
