#pragma once

// A money-moving write sent by a form that remembers an earlier attempt whose answer was lost.

#include "core/repositories/lost_answer.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace kavsar {

// Sends `body` once (sendOnce). The earlier attempt `lost` remembers is looked for first; found,
// and this one another, this one still goes out. `lost` then remembers this attempt when the
// records must be asked for it before a resend. `lost` belongs to `owner`: once that is gone,
// nothing more is done.
template <typename Body>
QCoro::Task<WriteResult> sendRemembered(QPointer<QObject> owner, std::optional<LostWrite<Body>>& lost, Body body,
                                        std::function<QCoro::Task<QString>(Body)> send,
                                        std::function<QCoro::Task<std::optional<QString>>(Body, qint64)> find) {
    std::optional<LostWrite<Body>> remembered = lost;
    const qint64 sentAt = QDateTime::currentMSecsSinceEpoch();
    WriteResult result;
    for (bool again = true; again;) {
        FindWrite findEarlier;
        if (remembered) {
            findEarlier = [find, earlier = *remembered] { return find(earlier.body, earlier.sentAtMs); };
        }
        const bool isTheLostOne = remembered && remembered->body == body;
        auto sending = sendOnce([send, body] { return send(body); },
                                [find, body, sentAt] { return find(body, sentAt); }, std::move(findEarlier));
        result = co_await sending;
        if (!owner)
            co_return result;
        if (!result.askBeforeResend)
            remembered.reset();
        else if (result.sent)
            remembered = LostWrite<Body>{body, sentAt};
        again = result.earlier && !isTheLostOne;
    }
    lost = remembered;
    co_return result;
}

}  // namespace kavsar
