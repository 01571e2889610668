#pragma once

// A write that moves money (a sale, a repayment, a payment, a transfer) carries nothing that
// tells a resend from a new one, so a server that stored it and lost its answer would book it
// twice if it were simply sent again. Such a write's outcome is "not known" until the
// server's own records say whether they hold it; only a write they do not hold is sent again.

#include "core/storage/writes_in_doubt.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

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
// cut half-way, the time ran out), or a 5xx came, whatever its body (a gateway's page, the
// server's error JSON). A 4xx is the server's refusal; a missing connection found before
// sending, a connection refused and a certificate refused are known to have sent nothing.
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

// Counts the records that show a write like the one sent (by what they show of it: sum, note,
// ...) made since `sinceMs` (a record without a time may be it); throws when they cannot be read.
using CountWrites = std::function<QCoro::Task<qsizetype>(qint64 sinceMs)>;
// Asks the records for the whole write as sent at a time.
using FindSentAt = std::function<FindWrite(qint64 sentAtMs)>;

// "Now" for stamping a write's sending: the machine's clock unless a test sets one.
using WriteClock = std::function<QDateTime()>;

// A form's writes of one kind: each goes out with sendOnce, and one whose answer said nothing
// is looked for in the records before anything more goes out. Found, and the new write
// another, the new one still goes out; found, and the same, it is done without a resend.
// Such a write is kept in the program's WritesInDoubt as well, so that a write of the same
// identity asks the records first from any sender of the kind: another form, this form opened
// again, or after the program started again. The caller says how a write is found: by the
// whole write, or by a key of what the records show of it and a count of such records beyond
// the ones known stored. Once the sender is gone, nothing more goes out.
class WriteOnce {
public:
    WriteOnce(WritesInDoubt& doubts, QString kind, WriteClock now = {});
    ~WriteOnce();
    WriteOnce(const WriteOnce&) = delete;
    WriteOnce& operator=(const WriteOnce&) = delete;

    // Found by `key` and `count`; two writes of one key are the same.
    QCoro::Task<WriteResult> send(QString key, SendWrite send, CountWrites count);
    // Found by `key` and `count`; `identity` tells whether an earlier write is this one, where
    // writes the records show alike may still differ (the receiving branch of a transfer).
    QCoro::Task<WriteResult> send(QString identity, QString key, SendWrite send, CountWrites count);
    // Found by `find(sentAtMs)`, which asks the records for the whole write; the same write
    // has the same `identity`.
    QCoro::Task<WriteResult> sendWhole(QString identity, SendWrite send, FindSentAt find);
    // Whether a write whose answer was lost may be stored without this sender knowing: the
    // records have not shown it yet, or they are being asked right now. A form keeps such a
    // write out of what it hands on to be sent again later.
    bool holdsLost() const;

private:
    struct Sent {
        QString identity;
        SendWrite send;
        // Asks the records for the write as sent at a time; none: by `key` and `count`.
        FindSentAt find;
        QString key;
        CountWrites count;
    };
    struct State;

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
