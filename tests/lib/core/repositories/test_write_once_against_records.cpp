// A write whose records carry neither ids nor dates goes out at most once however its answer is
// lost, whichever sender asks after: the one that sent it, another form, or one made after the
// program started again. Each compares the records with what they showed when the write went
// out, never with what they show when it asks; records changed otherwise leave it unknown.

#include "core/api_client/http/http_types.h"
#include "core/repositories/write_once_against_records.h"
#include "core/storage/writes_in_doubt.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

enum class Answer {
    Given,             // stored and answered
    LostAfterStoring,  // stored, and the connection closes without an answer
    LostBeforeStoring,
};

// Who presses the second time.
enum class Again { SameSender, AnotherSender, AfterARestart };

// A book whose entries are only counted: how many like the one sent it holds.
struct Ledger {
    int held = 0;
    QList<Answer> answers;  // one taken per send; Given when none is left
    int sends = 0;
    bool readable = true;
    bool unreadableOnceSent = false;  // the records cannot be read after the first send
};

HttpFailure connectionLost() {
    return HttpFailure(HttpFailureKind::ConnectionError, QStringLiteral("the connection closed"), HttpRequest{});
}

QCoro::Task<QString> sendTo(Ledger* ledger) {
    const Answer answer = ledger->answers.isEmpty() ? Answer::Given : ledger->answers.takeFirst();
    ++ledger->sends;
    if (ledger->unreadableOnceSent)
        ledger->readable = false;
    if (answer == Answer::LostBeforeStoring)
        throw connectionLost();
    ++ledger->held;
    if (answer == Answer::LostAfterStoring)
        throw connectionLost();
    co_return QString();
}

QCoro::Task<QString> heldIn(Ledger* ledger) {
    if (!ledger->readable)
        throw connectionLost();
    co_return QString::number(ledger->held);
}

QCoro::Task<RecordsNow> recordsOf(Ledger* ledger) {
    if (!ledger->readable)
        throw connectionLost();
    co_return RecordsNow{QString::number(ledger->held), QString::number(ledger->held - 1)};
}

// A form's sender of the ledger's entries.
struct Sender {
    explicit Sender(WritesInDoubt& doubts) : writes(doubts, QStringLiteral("ledger")) {}

    WriteResult send(Ledger& ledger, const QString& identity, std::function<void()> whenFound = {}) {
        Ledger* book = &ledger;
        return runTask(writes.send(
            identity, [book] { return heldIn(book); }, [book] { return sendTo(book); },
            [book] { return recordsOf(book); }, std::move(whenFound)));
    }

    WriteOnceAgainstRecords writes;
};

}  // namespace

Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Again)
Q_DECLARE_METATYPE(QList<kavsar::WriteOutcome>)

class TestWriteOnceAgainstRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        m_store = std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("doubts.ini")), QSettings::IniFormat);
        m_store->clear();
        m_doubts = std::make_unique<WritesInDoubt>(m_store, QStringLiteral("http://127.0.0.1:1"));
    }

    void aWriteIsStoredOnce_data() {
        QTest::addColumn<int>("heldBefore");  // like entries the ledger holds before the first send
        QTest::addColumn<Answer>("first");
        QTest::addColumn<bool>("unreadableOnceSent");  // the first press cannot look it up
        QTest::addColumn<int>("between");              // like entries another client adds before the second press
        QTest::addColumn<Again>("again");
        QTest::addColumn<QList<WriteOutcome>>("outcomes");
        QTest::addColumn<int>("sends");

        using Outcomes = QList<WriteOutcome>;
        const WriteOutcome done = WriteOutcome::Done;
        const WriteOutcome unknown = WriteOutcome::Unknown;
        const WriteOutcome failed = WriteOutcome::Failed;
        QTest::newRow("stored, lost, found by its own look-up")
            << 0 << Answer::LostAfterStoring << false << 0 << Again::SameSender << Outcomes{done} << 1;
        QTest::newRow("lost before storing, sent again by the same sender")
            << 0 << Answer::LostBeforeStoring << false << 0 << Again::SameSender << Outcomes{failed, done} << 2;
        QTest::newRow("stored, lost, unreadable, asked by another sender")
            << 0 << Answer::LostAfterStoring << true << 0 << Again::AnotherSender << Outcomes{unknown, done} << 1;
        QTest::newRow("stored beside like entries, lost, unreadable, asked after a restart")
            << 3 << Answer::LostAfterStoring << true << 0 << Again::AfterARestart << Outcomes{unknown, done} << 1;
        QTest::newRow("lost before storing beside like entries, sent again after a restart")
            << 2 << Answer::LostBeforeStoring << false << 0 << Again::AfterARestart << Outcomes{failed, done} << 2;
        // Another like entry came between: the records no longer say whether this one is in them.
        QTest::newRow("stored, lost, unreadable, another like entry came between")
            << 0 << Answer::LostAfterStoring << true << 1 << Again::AnotherSender << Outcomes{unknown, unknown} << 1;
    }

    void aWriteIsStoredOnce() {
        QFETCH(int, heldBefore);
        QFETCH(Answer, first);
        QFETCH(bool, unreadableOnceSent);
        QFETCH(int, between);
        QFETCH(Again, again);
        QFETCH(QList<WriteOutcome>, outcomes);
        QFETCH(int, sends);
        Ledger ledger;
        ledger.held = heldBefore;
        ledger.answers = {first};
        ledger.unreadableOnceSent = unreadableOnceSent;
        auto sender = std::make_unique<Sender>(*m_doubts);
        for (qsizetype press = 0; press < outcomes.size(); ++press) {
            if (press > 0) {
                ledger.readable = true;
                ledger.unreadableOnceSent = false;
                ledger.held += between;
                if (again == Again::AfterARestart) {
                    sender.reset();
                    m_doubts = std::make_unique<WritesInDoubt>(m_store, QStringLiteral("http://127.0.0.1:1"));
                }
                if (again != Again::SameSender)
                    sender = std::make_unique<Sender>(*m_doubts);
            }
            QCOMPARE(sender->send(ledger, QStringLiteral("entry")).outcome, outcomes.at(press));
        }
        QCOMPARE(ledger.sends, sends);
        QCOMPARE(ledger.held, heldBefore + between + (outcomes.last() == WriteOutcome::Unknown ? sends : 1));
    }

    // Nothing read, nothing sent: without what the records showed, a lost answer could never be
    // told apart from a like entry already there.
    void recordsThatCannotBeReadFirstSendNothing() {
        Ledger ledger;
        ledger.readable = false;
        Sender sender(*m_doubts);
        const WriteResult result = sender.send(ledger, QStringLiteral("entry"));
        QCOMPARE(result.outcome, WriteOutcome::Failed);
        QCOMPARE(ledger.sends, 0);
        QVERIFY_THROWS_EXCEPTION(HttpFailure, std::rethrow_exception(result.failure));
        QVERIFY(!sender.writes.holdsLost());
    }

    // An earlier write of another identity whose answer was lost is looked up before the next
    // goes out; found, the sender of the earlier one hears it.
    void anEarlierWriteFoundIsHeardOf() {
        Ledger earlierLedger;
        earlierLedger.answers = {Answer::LostAfterStoring};
        earlierLedger.unreadableOnceSent = true;
        Sender sender(*m_doubts);
        int found = 0;
        QCOMPARE(sender.send(earlierLedger, QStringLiteral("earlier"), [&found] { ++found; }).outcome,
                 WriteOutcome::Unknown);
        QVERIFY(sender.writes.holdsLost());
        earlierLedger.readable = true;
        Ledger laterLedger;
        QCOMPARE(sender.send(laterLedger, QStringLiteral("later")).outcome, WriteOutcome::Done);
        QCOMPARE(found, 1);
        QCOMPARE(earlierLedger.sends, 1);
        QCOMPARE(laterLedger.sends, 1);
        QVERIFY(!sender.writes.holdsLost());
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_store;
    std::unique_ptr<WritesInDoubt> m_doubts;
};

KAVSAR_TEST_GUILESS_MAIN(TestWriteOnceAgainstRecords)
#include "test_write_once_against_records.moc"
