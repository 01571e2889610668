#include "core/repositories/lost_answer.h"

#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/http/http_types.h"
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
    request.atMostOnce = true;
}

bool isLostAnswerKey(const QString& text) {
    return text == QLatin1String(kOutcomeUnknownKey) || text == QLatin1String(kFollowUpUnknownKey);
}

namespace {

// A 5xx is the server's fault or that of what stands before it (a gateway that gave up
// waiting): it says nothing of whether the write was stored before it came.
bool saysNothing(const std::optional<int>& status) {
    return status && *status >= 500 && *status <= 599;
}

}  // namespace

bool answerLost(std::exception_ptr failure) {
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const RepositoryFailure& wrapped) {
        return answerLost(wrapped.caught());
    } catch (const NetworkExceptions& error) {
        // The transport's own kinds come with no status at all.
        const std::optional<int> status = error.answerStatus() ? error.answerStatus() : error.statusCode();
        return status ? saysNothing(status) : !error.nothingSent();
    } catch (const NoInternetConnection& error) {
        // Found before sending, it has no status; with one, the write went out.
        return saysNothing(error.answerStatus());
    } catch (const HttpFailure& error) {
        if (error.response())
            return saysNothing(error.response()->status);
        return error.kind() != HttpFailureKind::BadResponse && !error.nothingSent();
    } catch (const TradeBackendFailure& error) {
        return saysNothing(error.statusCode());
    } catch (...) {
        return false;
    }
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
    State(WritesInDoubt& doubts, QString kind, WriteClock now)
        : doubts(doubts), kind(std::move(kind)), now(std::move(now)) {}

    WritesInDoubt& doubts;
    QString kind;
    WriteClock now;
    // This form's write sent whose answer was lost and which the records have not shown yet.
    std::shared_ptr<const Lost> lost;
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
            auto counting = sought->write.count(WritesInDoubt::since(sought->sentAtMs));
            const qsizetype held = co_await std::move(counting);
            if (!state->doubts.claim(state->kind, sought->write.key, sought->sentAtMs, held))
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
            state->doubts.addKnown(state->kind, sent->write.key, sent->sentAtMs);
            co_return id;
        };
    }

    // The earlier write to ask the records for before `sent` goes out: this very write when
    // it is in doubt (from this form, another, or before a restart: then found as `sent`
    // would be, at the time it went out), else this form's own lost write.
    std::shared_ptr<const Lost> earlierThan(const std::shared_ptr<const Lost>& sent) const {
        if (lost && lost->write.identity == sent->write.identity)
            return lost;
        if (const std::optional<qint64> sentAt = doubts.doubtAbout(kind, sent->write.identity))
            return std::make_shared<const Lost>(Lost{sent->write, *sentAt});
        return lost;
    }
};

WriteOnce::WriteOnce(WritesInDoubt& doubts, QString kind, WriteClock now)
    : m_state(std::make_shared<State>(
          doubts, std::move(kind), now ? std::move(now) : WriteClock([] { return QDateTime::currentDateTime(); }))) {}

WriteOnce::~WriteOnce() {
    m_state->senderGone = true;
}

bool WriteOnce::holdsLost() const {
    return m_state->lost != nullptr || m_state->lookingUp > 0;
}

QCoro::Task<WriteResult> WriteOnce::send(QString key, SendWrite send, CountWrites count) {
    return sendWrite(Sent{key, std::move(send), {}, key, std::move(count)});
}

QCoro::Task<WriteResult> WriteOnce::send(QString identity, QString key, SendWrite send, CountWrites count) {
    return sendWrite(Sent{std::move(identity), std::move(send), {}, std::move(key), std::move(count)});
}

QCoro::Task<WriteResult> WriteOnce::sendWhole(QString identity, SendWrite send, FindSentAt find) {
    return sendWrite(Sent{std::move(identity), std::move(send), std::move(find), {}, {}});
}

QCoro::Task<WriteResult> WriteOnce::sendWrite(Sent write) {
    const std::shared_ptr<State> state = m_state;
    const auto sent =
        std::make_shared<const State::Lost>(State::Lost{std::move(write), state->now().toMSecsSinceEpoch()});
    WriteResult result;
    for (bool again = true; again;) {
        const std::shared_ptr<const State::Lost> earlier = state->earlierThan(sent);
        FindWrite findEarlier;
        if (earlier)
            findEarlier = State::finder(state, earlier);
        const bool isTheLostOne = earlier && earlier->write.identity == sent->write.identity;
        auto sending = sendOnce(State::sender(state, sent), State::lookingFor(state, State::finder(state, sent)),
                                std::move(findEarlier));
        result = co_await std::move(sending);
        // The records answered for the earlier write, or this one went out: either way the
        // earlier one is no longer in doubt.
        if (earlier && (result.sent || result.earlier)) {
            state->doubts.settle(state->kind, earlier->write.identity, earlier->sentAtMs);
            if (earlier == state->lost)
                state->lost.reset();
        }
        if (result.sent && result.askBeforeResend) {
            state->lost = sent;
            state->doubts.addDoubt(state->kind, sent->write.identity, sent->sentAtMs);
        }
        again = result.earlier && !isTheLostOne && !state->senderGone;
    }
    co_return result;
}

}  // namespace kavsar
