#include "core/repositories/lost_answer.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/http/http_types.h"
#include "core/network/http/http_transport.h"
#include "core/repositories/repository_failures.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QScopeGuard>

#include <algorithm>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcLostAnswer, "kavsar.lost_answer")

struct Looked {
    std::optional<QString> id;
    std::exception_ptr failure;
};

QCoro::Task<Looked> lookUp(const FindWrite& find) {
    Looked looked;
    try {
        looked.id = co_await find();
    } catch (...) {
        looked.failure = std::current_exception();
    }
    co_return looked;
}

}  // namespace

void sendAtMostOnce(HttpRequest& request) {
    request.extra.insert(QLatin1String(kSendAtMostOnce), true);
}

bool isLostAnswerKey(const QString& text) {
    return text == QLatin1String(kOutcomeUnknownKey) || text == QLatin1String(kFollowUpUnknownKey);
}

bool answerLost(std::exception_ptr failure) {
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const RepositoryFailure& wrapped) {
        return answerLost(wrapped.caught());
    } catch (const NetworkExceptions& error) {
        // A failure with a status came with an answer; the transport's own kinds have none.
        return !error.statusCode() && !error.answerStatus();
    } catch (const HttpFailure& error) {
        return error.kind() != HttpFailureKind::BadResponse && !error.response();
    } catch (...) {
        return false;
    }
}

void KnownWrites::add(QString key, qint64 sentAtMs) {
    m_known.append({std::move(key), sentAtMs});
}

bool KnownWrites::claim(const QString& key, qint64 sentAtMs, qsizetype held) {
    const qint64 from = since(sentAtMs);
    const auto known = std::count_if(m_known.begin(), m_known.end(), [&key, from](const Known& write) {
        return write.key == key && write.sentAtMs >= from;
    });
    if (held <= known)
        return false;
    add(key, sentAtMs);
    return true;
}

QCoro::Task<WriteResult> sendOnce(SendWrite send, FindWrite findSent, FindWrite findEarlier) {
    WriteResult result;
    if (findEarlier) {
        const Looked earlier = co_await lookUp(findEarlier);
        if (earlier.failure) {
            qCWarning(lcLostAnswer) << "the records cannot say whether an earlier write is stored; nothing sent";
            result.outcome = WriteOutcome::Unknown;
            result.askBeforeResend = true;
            result.failure = earlier.failure;
            co_return result;
        }
        if (earlier.id) {
            result.outcome = WriteOutcome::Done;
            result.id = *earlier.id;
            result.earlier = true;
            co_return result;
        }
    }
    result.sent = true;
    std::exception_ptr sendFailure;
    try {
        result.id = co_await send();
        result.outcome = WriteOutcome::Done;
        co_return result;
    } catch (...) {
        sendFailure = std::current_exception();
    }
    result.failure = sendFailure;
    if (!answerLost(sendFailure))
        co_return result;
    qCWarning(lcLostAnswer) << "the answer to a write was lost; asking the records";
    const Looked stored = co_await lookUp(findSent);
    if (stored.id) {
        result.outcome = WriteOutcome::Done;
        result.id = *stored.id;
        result.failure = nullptr;
        co_return result;
    }
    // Not held yet, or the records cannot say: a slow server may still store it, so the next
    // attempt asks again before it sends.
    result.askBeforeResend = true;
    if (stored.failure) {
        result.outcome = WriteOutcome::Unknown;
        result.failure = stored.failure;
    }
    co_return result;
}

struct WriteOnce::State {
    struct Lost {
        Sent write;
        qint64 sentAtMs = 0;
    };
    WriteClock now;
    // A write sent whose answer was lost and which the records have not shown yet.
    std::shared_ptr<const Lost> lost;
    // The writes found by key that the server stored or the records showed, so a look-up
    // takes none of them.
    KnownWrites known;
    // Look-ups under way for a write sent whose answer was lost: until one ends, it may be
    // stored and is not yet the lost write above.
    int lookingUp = 0;
    bool senderGone = false;

    static FindWrite lookingFor(const std::shared_ptr<State>& state, FindWrite find) {
        return [state, find = std::move(find)]() -> QCoro::Task<std::optional<QString>> {
            ++state->lookingUp;
            const auto settled = qScopeGuard([&state] { --state->lookingUp; });
            auto looking = find();
            std::optional<QString> found = co_await std::move(looking);
            co_return found;
        };
    }

    static FindWrite finder(const std::shared_ptr<State>& state, const std::shared_ptr<const Lost>& sought) {
        if (sought->write.find)
            return sought->write.find(sought->sentAtMs);
        return [state, sought]() -> QCoro::Task<std::optional<QString>> {
            auto counting = sought->write.count(KnownWrites::since(sought->sentAtMs));
            const qsizetype held = co_await std::move(counting);
            if (!state->known.claim(sought->write.key, sought->sentAtMs, held))
                co_return std::nullopt;
            co_return QString();
        };
    }

    static SendWrite sender(const std::shared_ptr<State>& state, const std::shared_ptr<const Lost>& sent) {
        if (sent->write.find)
            return sent->write.send;
        return [state, sent]() -> QCoro::Task<QString> {
            auto sendingNow = sent->write.send();
            QString id = co_await std::move(sendingNow);
            state->known.add(sent->write.key, sent->sentAtMs);
            co_return id;
        };
    }
};

WriteOnce::WriteOnce(WriteClock now) : m_state(std::make_shared<State>()) {
    m_state->now = now ? std::move(now) : WriteClock([] { return QDateTime::currentDateTime(); });
}

WriteOnce::~WriteOnce() {
    m_state->senderGone = true;
}

bool WriteOnce::holdsLost() const {
    return m_state->lost != nullptr || m_state->lookingUp > 0;
}

QCoro::Task<WriteResult> WriteOnce::send(QString key, SendWrite send, CountWrites count) {
    QString write = key;
    return this->send(std::move(write), std::move(key), std::move(send), std::move(count));
}

QCoro::Task<WriteResult> WriteOnce::sendWrite(Sent write) {
    const std::shared_ptr<State> state = m_state;
    const auto sent =
        std::make_shared<const State::Lost>(State::Lost{std::move(write), state->now().toMSecsSinceEpoch()});
    WriteResult result;
    for (bool again = true; again;) {
        const std::shared_ptr<const State::Lost> earlier = state->lost;
        FindWrite findEarlier;
        if (earlier)
            findEarlier = State::finder(state, earlier);
        const bool isTheLostOne = earlier && sent->write.again(earlier->write.write, sent->write.write);
        auto sending = sendOnce(State::sender(state, sent), State::lookingFor(state, State::finder(state, sent)),
                                std::move(findEarlier));
        result = co_await std::move(sending);
        if (!result.askBeforeResend)
            state->lost.reset();
        else if (result.sent)
            state->lost = sent;
        again = result.earlier && !isTheLostOne && !state->senderGone;
    }
    co_return result;
}

}  // namespace kavsar
