#include "core/repositories/write_once_against_records.h"

#include <QHash>
#include <QSet>

#include <exception>
#include <stdexcept>

namespace kavsar {

namespace {

// The doubt that tells what the records showed when a write of `identity` went out: a text no
// identity of the kind can be, so WriteOnce never takes it for one of its writes.
QString beforeEntry(const QString& identity, const QString& before) {
    const QChar mark(0x1e);
    return QStringLiteral("records before") + mark + identity + mark + before;
}

// The records could not be read before sending: nothing went out, so no look-up may follow.
class RecordsUnreadBeforeSending : public std::exception {
public:
    explicit RecordsUnreadBeforeSending(std::exception_ptr why) : m_why(std::move(why)) {}
    std::exception_ptr why() const { return m_why; }
    const char* what() const noexcept override { return "the records could not be read before sending"; }

private:
    std::exception_ptr m_why;
};

}  // namespace

struct WriteOnceAgainstRecords::State {
    State(WritesInDoubt& doubts, QString kind, WriteClock now)
        : doubts(doubts), kind(std::move(kind)), now(std::move(now)) {}

    WritesInDoubt& doubts;
    QString kind;
    WriteClock now;
    // The "before" entries this sender kept or matched, by identity, until no write of that
    // identity is in doubt any more.
    QHash<QString, QSet<QString>> kept;

    bool holds(const QString& entry) const { return doubts.doubtAbout(kind, entry).has_value(); }

    void keep(const QString& identity, const QString& before) {
        const QString entry = beforeEntry(identity, before);
        if (!holds(entry))
            doubts.addDoubt(kind, entry, now().toMSecsSinceEpoch());
        kept[identity].insert(before);
    }

    // Once a write is no longer in doubt, what its records showed can only mislead a later
    // look-up of a like write sent against other records.
    void forgetSettled() {
        for (auto it = kept.begin(); it != kept.end();) {
            if (doubts.doubtAbout(kind, it.key())) {
                ++it;
                continue;
            }
            for (const QString& before : it.value()) {
                const QString entry = beforeEntry(it.key(), before);
                while (const std::optional<qint64> at = doubts.doubtAbout(kind, entry))
                    doubts.settle(kind, entry, *at);
            }
            it = kept.erase(it);
        }
    }

    static QCoro::Task<QString> sendAgainst(std::shared_ptr<State> state, QString identity, ReadBefore before,
                                            SendWrite send) {
        QString shown;
        try {
            auto reading = before();
            shown = co_await std::move(reading);
        } catch (...) {
            throw RecordsUnreadBeforeSending(std::current_exception());
        }
        state->keep(identity, shown);
        auto sending = send();
        QString id = co_await std::move(sending);
        co_return id;
    }

    static QCoro::Task<std::optional<QString>> findAgainst(std::shared_ptr<State> state, QString identity,
                                                           ReadRecords read, std::function<void()> whenFound) {
        auto reading = read();
        const RecordsNow now = co_await std::move(reading);
        const bool notStored = state->holds(beforeEntry(identity, now.notStored));
        const bool stored = state->holds(beforeEntry(identity, now.stored));
        // Neither: the records changed otherwise since; both: two sendings of it are not settled.
        if (notStored == stored)
            throw std::runtime_error("the records do not show the write against what they showed before it");
        state->kept[identity].insert(stored ? now.stored : now.notStored);
        if (!stored)
            co_return std::nullopt;
        if (whenFound)
            whenFound();
        co_return QString();
    }
};

WriteOnceAgainstRecords::WriteOnceAgainstRecords(WritesInDoubt& doubts, QString kind, WriteClock now)
    : m_state(
          std::make_shared<State>(doubts, kind, now ? now : WriteClock([] { return QDateTime::currentDateTime(); }))),
      m_writes(doubts, std::move(kind), std::move(now)) {}

WriteOnceAgainstRecords::~WriteOnceAgainstRecords() = default;

QCoro::Task<WriteResult> WriteOnceAgainstRecords::send(QString identity, ReadBefore before, SendWrite send,
                                                       ReadRecords read, std::function<void()> whenFound) {
    const std::shared_ptr<State> state = m_state;
    auto sending = m_writes.sendWhole(
        identity, [state, identity, before, send] { return State::sendAgainst(state, identity, before, send); },
        [state, identity, read, whenFound](qint64) -> FindWrite {
            // The records carry no dates: what they showed at the sending stands for its time.
            return [state, identity, read, whenFound] { return State::findAgainst(state, identity, read, whenFound); };
        });
    WriteResult result = co_await std::move(sending);
    state->forgetSettled();
    if (result.failure) {
        try {
            std::rethrow_exception(result.failure);
        } catch (const RecordsUnreadBeforeSending& unread) {
            result.failure = unread.why();
        } catch (...) {
        }
    }
    co_return result;
}

}  // namespace kavsar
