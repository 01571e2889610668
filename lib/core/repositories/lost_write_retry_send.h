#pragma once

// The body of LostWriteRetry::send(), for the files that send.

#include "core/repositories/lost_write_retry.h"

namespace kavsar {

template <typename T>
QCoro::Task<std::optional<WriteResult>> LostWriteRetry<T>::send(QPointer<QObject> owner, T write, qint64 sentAtMs,
                                                                SendWrite send, Finder finder,
                                                                std::function<bool(const T&, const T&)> same) {
    const std::shared_ptr<Lost> lost = m_lost;
    WriteResult result;
    for (bool again = true; again;) {
        FindWrite findEarlier;
        if (lost->write)
            findEarlier = finder(*lost->write, lost->sentAtMs);
        const bool isTheLostOne = lost->write && same(*lost->write, write);
        QCoro::Task<WriteResult> sending = sendOnce(send, finder(write, sentAtMs), std::move(findEarlier));
        result = co_await sending;
        if (!owner)
            co_return std::nullopt;
        if (!result.askBeforeResend) {
            lost->write.reset();
        } else if (result.sent) {
            lost->write = std::make_shared<const T>(write);
            lost->sentAtMs = sentAtMs;
        }
        again = result.earlier && !isTheLostOne;
    }
    co_return result;
}

}  // namespace kavsar
