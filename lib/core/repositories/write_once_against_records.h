#pragma once

// Some records carry neither ids nor dates: a stored sale's payments, what came back of each
// line a customer bought, a purchase's bought quantities. A write to them whose answer said
// nothing is found only by comparing the records with what they showed just before it went
// out, and that "before" belongs to the very sending in doubt: a form opened later, another
// form, or the program after a restart reads the records as they are now, which may already
// hold the write. So what the records showed is kept beside the doubt in the program's
// WritesInDoubt, and every look-up compares against it.

#include "core/repositories/lost_answer.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace kavsar {

// What the records show now of what a write changes, in the form its "before" is kept: as the
// write would have found them had it not been stored (the records as they are), and had it
// been (the records without it).
struct RecordsNow {
    QString notStored;
    QString stored;
};
// Reads the records for a look-up; throws when they cannot be read.
using ReadRecords = std::function<QCoro::Task<RecordsNow>()>;
// What the records show just before the write goes out, as RecordsNow::notStored writes it;
// throws when it cannot be known, and then nothing goes out.
using ReadBefore = std::function<QCoro::Task<QString>()>;

// A form's writes of one kind through WriteOnce, each found after a lost answer by the
// records it was sent against: a look-up whose records match neither what the write found
// nor what it would have left (another change came between) cannot say, and nothing goes
// out until they can.
class WriteOnceAgainstRecords {
public:
    WriteOnceAgainstRecords(WritesInDoubt& doubts, QString kind, WriteClock now = {});
    ~WriteOnceAgainstRecords();
    WriteOnceAgainstRecords(const WriteOnceAgainstRecords&) = delete;
    WriteOnceAgainstRecords& operator=(const WriteOnceAgainstRecords&) = delete;

    // `before` is read right before `send` goes out, after any look-up of an earlier write;
    // the same write has the same `identity`. `whenFound`, when given, hears that the records
    // show this write stored after its answer was lost, whichever later send asked them.
    QCoro::Task<WriteResult> send(QString identity, ReadBefore before, SendWrite send, ReadRecords read,
                                  std::function<void()> whenFound = {});
    bool holdsLost() const { return m_writes.holdsLost(); }

private:
    struct State;
    std::shared_ptr<State> m_state;
    WriteOnce m_writes;
};

}  // namespace kavsar
