#pragma once

// A write that moves money (a sale, a repayment, a payment, a transfer) carries nothing that
// tells a resend from a new one, so a server that stored it and lost its answer would book it
// twice if it were simply sent again. Such a write's outcome is "not known" until the
// server's own records say whether they hold it; only a write they do not hold is sent again.

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kavsar {

struct HttpRequest;

// Keeps the network layer from sending `request` again by itself when its connection closes
// before an answer, as it does for a PUT: a write that moves money goes out once per attempt,
// and only a look-up decides whether it may go again.
void sendAtMostOnce(HttpRequest& request);

// True when a write's failure leaves it unknown whether the server stored it: the request
// may have gone out and no readable answer came back (the connection dropped, the answer was
// cut half-way, the time ran out). An answer with a status, a missing connection found
// before sending, and anything the server itself said are known outcomes.
bool answerLost(std::exception_ptr failure);

enum class WriteOutcome {
    Done,     // the server holds it: it answered so, or its records show it after a lost answer
    Failed,   // the server does not hold it; sending it again is safe
    Unknown,  // it may be stored and the server could not be asked: nothing may be sent
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Failed;
    // Done: the record's id from the answer, or the one found in the records.
    QString id;
    // Done by a look-up: what was found is the earlier write, and nothing was sent now.
    bool earlier = false;
    // The write went out in this attempt.
    bool sent = false;
    // The records must be asked before anything is sent again: for this attempt's write when
    // it went out, else still for the earlier one.
    bool askBeforeResend = false;
    // Failed, Unknown: why (the send's failure, or the look-up's when that failed too).
    std::exception_ptr failure;
};

// Sends a write; answers the stored record's id and throws on any failure.
using SendWrite = std::function<QCoro::Task<QString>()>;
// Asks the server's records for a write whose answer was lost: the stored record's id, or
// none when they do not hold it; throws when they cannot be read.
using FindWrite = std::function<QCoro::Task<std::optional<QString>>()>;

// Sends a write so that a lost answer never books it twice. `findEarlier`, when given, looks
// for an earlier attempt whose answer was lost: it is asked first, and nothing is sent when
// the records hold it or cannot say. A send whose answer is lost is looked up at once with
// `findSent`.
QCoro::Task<WriteResult> sendOnce(SendWrite send, FindWrite findSent, FindWrite findEarlier = {});

// How far before its sending a lost write's stored time may lie: the server stamps records
// with its own clock, which need not agree with the client's.
inline constexpr qint64 kLostWriteClockSlackMs = 10 * 60 * 1000;

// Writes whose records carry no id (a customer's or a supplier's payment events), by a key of
// what the records show of them (sum, description, ...) and the client's time of sending.
// A look-up finds a lost write only in records beyond the ones this client already knows.
class KnownWrites {
public:
    // The server holds this write: its answer said so, or a look-up found it.
    void add(QString key, qint64 sentAtMs);
    // Whether the records, holding `held` entries like `key` since it was sent (with the
    // clocks' slack), hold the lost write too: more of them than the ones known since then.
    // Found, it is known from now on.
    bool claim(const QString& key, qint64 sentAtMs, qsizetype held);
    // The time from which records may show a write sent at `sentAtMs`.
    static qint64 since(qint64 sentAtMs) { return sentAtMs - kLostWriteClockSlackMs; }

private:
    struct Known {
        QString key;
        qint64 sentAtMs = 0;
    };
    QList<Known> m_known;
};

// Counts the records that show a write like the one sent (by what they show of it: sum, note,
// ...) made since `sinceMs` (a record without a time may be it); throws when they cannot be read.
using CountWrites = std::function<QCoro::Task<qsizetype>(qint64 sinceMs)>;

// "Now" for stamping a write's sending: the machine's clock unless a test sets one.
using WriteClock = std::function<QDateTime()>;

// One form's writes whose records carry no id of the client's: each goes out with sendOnce,
// and one whose answer was lost is looked for in the records before anything more goes out.
// Found, and the new write another, the new one still goes out; found, and the same, it is
// done without a resend. The caller says how a write is found: by the whole write, or by a key
// of what the records show of it and a count of such records beyond the ones this sender saw
// stored. Once the sender is gone, nothing more goes out.
class WriteOnce {
public:
    explicit WriteOnce(WriteClock now = {});
    ~WriteOnce();
    WriteOnce(const WriteOnce&) = delete;
    WriteOnce& operator=(const WriteOnce&) = delete;

    // Found by `key` and `count`; two writes of one key are the same.
    QCoro::Task<WriteResult> send(QString key, SendWrite send, CountWrites count);
    // Found by `key` and `count`; `same` tells whether an earlier write is this one, where
    // writes the records show alike may still differ (the receiving branch of a transfer).
    template <typename T, typename Same = std::equal_to<T>>
    QCoro::Task<WriteResult> send(T write, QString key, SendWrite send, CountWrites count, Same same = {}) {
        return sendWrite(Sent{std::any(std::move(write)),
                              againTest<T>(std::move(same)),
                              std::move(send),
                              {},
                              std::move(key),
                              std::move(count)});
    }
    // Found by `find(write, sentAtMs)`, which asks the records for the whole write; `same`
    // tells whether an earlier write is this one.
    template <typename T, typename Find, typename Same = std::equal_to<T>>
    QCoro::Task<WriteResult> sendWhole(T write, SendWrite send, Find find, Same same = {}) {
        std::function<FindWrite(qint64)> finder = [write, find = std::move(find)](qint64 sentAtMs) {
            return FindWrite(find(write, sentAtMs));
        };
        return sendWrite(Sent{
            std::any(std::move(write)), againTest<T>(std::move(same)), std::move(send), std::move(finder), {}, {}});
    }
    // Whether a write whose answer was lost may be stored without this sender knowing: the
    // records have not shown it yet, or they are being asked right now. A form keeps such a
    // write out of what it hands on to be sent again later.
    bool holdsLost() const;

private:
    struct Sent {
        std::any write;
        // Whether an earlier write (first) is the new one (second) again.
        std::function<bool(const std::any&, const std::any&)> again;
        SendWrite send;
        // Asks the records for the write as sent at a time; none: by `key` and `count`.
        std::function<FindWrite(qint64 sentAtMs)> find;
        QString key;
        CountWrites count;
    };
    struct State;

    template <typename T, typename Same>
    static std::function<bool(const std::any&, const std::any&)> againTest(Same same) {
        return [same = std::move(same)](const std::any& earlier, const std::any& now) {
            const T* before = std::any_cast<T>(&earlier);
            const T* after = std::any_cast<T>(&now);
            return before && after && same(*before, *after);
        };
    }
    QCoro::Task<WriteResult> sendWrite(Sent write);

    // Shared with a send still out, which may end after its form is gone.
    std::shared_ptr<State> m_state;
};

// The user's words for an unknown outcome, translation keys: the write may be stored, so what
// was entered is kept and not sent until the server can say; a follow-up write (the debt a
// sale books on its customer) that cannot be sent again is to be checked by hand.
inline constexpr const char* kOutcomeUnknownKey = "lost_answer.outcome_unknown";
inline constexpr const char* kFollowUpUnknownKey = "lost_answer.follow_up_unknown";

// True for the keys above, which a state carries in place of a text.
bool isLostAnswerKey(const QString& text);

}  // namespace kavsar
