// A form's write that carries no id of the client's goes out at most once however its answer
// is lost: a write the server stored is found in its records, one it did not store goes out
// again once, and one the records cannot speak of is kept back until they can.

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/repositories/lost_answer.h"
#include "core/storage/writes_in_doubt.h"
#include "support/http/answer_mangler.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

// The server's time for every record it stores, far from the machine's: a look-up finds them
// only when the sender stamps its writes with the clock it was given.
const QDateTime kLedgerNow(QDate(2026, 3, 1), QTime(10, 30));

const QString kLedgerWrites = QStringLiteral("ledger");

enum class LedgerPost {
    Answer,              // stored and answered
    DropAfterStoring,    // stored, then the connection closes without an answer
    CutAfterStoring,     // stored, then half the answer and the connection closes
    DropBeforeStoring,   // the connection closes and nothing is stored
    FaultAfterStoring,   // stored, then the ledger's fault (a proxy's 5xx page, a 500) answers
    FaultBeforeStoring,  // nothing stored, and the ledger's fault answers
    Refused,             // nothing stored, and a 400 with the server's reason answers
};

struct LedgerEntry {
    QString note;
    int sum = 0;
    bool operator==(const LedgerEntry&) const = default;
};

// What a form of the test sends: an entry, and whether its records can be read at that press.
struct LedgerPress {
    QString note;
    bool listReadable = true;
    WriteOutcome expected = WriteOutcome::Done;
};

enum class Recognition { ByKey, Whole };

}  // namespace

Q_DECLARE_METATYPE(LedgerPost)
Q_DECLARE_METATYPE(LedgerPress)
Q_DECLARE_METATYPE(Recognition)
Q_DECLARE_METATYPE(kavsar::testing::Misbehaviour)

namespace {

// A server's book of entries that carry no id of the client's: POST stores one and answers
// as told, GET lists them with the time each was stored.
class FakeLedger {
public:
    QList<LedgerPost> posts;  // one taken per POST; Answer when none is left
    Misbehaviour fault = Misbehaviour::GatewayTimeoutPage;
    bool listReadable = true;
    struct Stored {
        QString id;
        LedgerEntry entry;
        qint64 at = 0;
    };
    QList<Stored> stored;
    int postCount = 0;

    void install(FakeHttpServer& server) {
        server.on("POST", QStringLiteral("/api/ledger"),
                  [this](const RecordedRequest& request) { return post(request); });
        server.on("GET", QStringLiteral("/api/ledger"), [this](const RecordedRequest&) { return list(); });
    }

    void add(const LedgerEntry& entry, qint64 at) {
        stored.append({QStringLiteral("e-%1").arg(stored.size() + 1), entry, at});
    }

private:
    FakeResponse post(const RecordedRequest& request) {
        ++postCount;
        const LedgerPost mode = posts.isEmpty() ? LedgerPost::Answer : posts.takeFirst();
        if (mode == LedgerPost::DropBeforeStoring)
            return FakeResponse::drop();
        if (mode == LedgerPost::FaultBeforeStoring)
            return misbehave(fault, request, FakeResponse::empty(200));
        if (mode == LedgerPost::Refused)
            return FakeResponse::json(400, boost::json::object{{"success", false}, {"message", "Summa noto'g'ri"}});
        const boost::json::value sent = request.json();
        const boost::json::object& body = sent.as_object();
        add({QString::fromStdString(std::string(body.at("note").as_string())), int(body.at("sum").to_number<int>())},
            kLedgerNow.toMSecsSinceEpoch());
        const FakeResponse answer =
            FakeResponse::json(200, boost::json::object{{"id", stored.last().id.toStdString()}});
        switch (mode) {
        case LedgerPost::DropAfterStoring:
            return FakeResponse::drop();
        case LedgerPost::CutAfterStoring:
            return FakeResponse::cutHalfWay(answer);
        case LedgerPost::FaultAfterStoring:
            return misbehave(fault, request, answer);
        default:
            return answer;
        }
    }

    FakeResponse list() const {
        if (!listReadable)
            return FakeResponse::drop();
        boost::json::array rows;
        for (const Stored& row : stored)
            rows.push_back(boost::json::object{{"id", row.id.toStdString()},
                                               {"note", row.entry.note.toStdString()},
                                               {"sum", row.entry.sum},
                                               {"at", row.at}});
        return FakeResponse::json(200, rows);
    }
};

QString ledgerKey(const LedgerEntry& entry) {
    return entry.note + u'\n' + QString::number(entry.sum);
}

SendWrite postEntry(ApiClient& client, LedgerEntry entry) {
    return [&client, entry]() -> QCoro::Task<QString> {
        HttpRequest request =
            apiRequest("POST", QStringLiteral("ledger"), {},
                       boost::json::value(boost::json::object{{"note", entry.note.toStdString()}, {"sum", entry.sum}}));
        sendAtMostOnce(request);
        auto calling = callServer(client, std::move(request), Accepts::json());
        const ServerAnswer answer = co_await calling;
        co_return QString::fromStdString(std::string(answer.body().at("id").as_string()));
    };
}

// The entries like `entry` since a time, with their ids.
QCoro::Task<QList<QString>> ledgerIds(ApiClient& client, LedgerEntry entry, qint64 sinceMs) {
    auto calling = callServer(client, apiRequest("GET", QStringLiteral("ledger")), Accepts::json());
    const ServerAnswer answer = co_await calling;
    QList<QString> ids;
    for (const boost::json::value& row : answer.body().as_array()) {
        const boost::json::object& item = row.as_object();
        if (item.at("note").as_string() == entry.note.toStdString() && item.at("sum").to_number<int>() == entry.sum &&
            item.at("at").to_number<qint64>() >= sinceMs)
            ids.append(QString::fromStdString(std::string(item.at("id").as_string())));
    }
    co_return ids;
}

QCoro::Task<qsizetype> ledgerCount(ApiClient& client, LedgerEntry entry, qint64 sinceMs) {
    auto reading = ledgerIds(client, std::move(entry), sinceMs);
    const QList<QString> ids = co_await reading;
    co_return ids.size();
}

// Sends `entry` through `writes` as the caller recognises it: by its key and a count of the
// entries like it, or by the whole entry, whose finder skips the entries already taken.
QCoro::Task<WriteResult> sendEntry(WriteOnce& writes, Recognition recognition, ApiClient& client, LedgerEntry entry,
                                   std::shared_ptr<QSet<QString>> taken) {
    if (recognition == Recognition::ByKey) {
        return writes.send(ledgerKey(entry), postEntry(client, entry),
                           [&client, entry](qint64 sinceMs) { return ledgerCount(client, entry, sinceMs); });
    }
    const auto find = [&client, taken](const LedgerEntry& sought, qint64 sentAtMs) {
        return [&client, taken, sought, sentAtMs]() -> QCoro::Task<std::optional<QString>> {
            auto reading = ledgerIds(client, sought, WritesInDoubt::since(sentAtMs));
            const QList<QString> ids = co_await reading;
            for (const QString& id : ids) {
                if (!taken->contains(id)) {
                    taken->insert(id);
                    co_return id;
                }
            }
            co_return std::nullopt;
        };
    };
    SendWrite send = postEntry(client, entry);
    SendWrite noting = [send, taken]() -> QCoro::Task<QString> {
        auto sending = send();
        QString id = co_await std::move(sending);
        taken->insert(id);
        co_return id;
    };
    return writes.sendWhole(ledgerKey(entry), noting,
                            [find, entry](qint64 sentAtMs) -> FindWrite { return find(entry, sentAtMs); });
}

QString outcomeName(WriteOutcome outcome) {
    switch (outcome) {
    case WriteOutcome::Done:
        return QStringLiteral("done");
    case WriteOutcome::Failed:
        return QStringLiteral("failed");
    case WriteOutcome::Unknown:
        return QStringLiteral("unknown");
    }
    return {};
}

}  // namespace

class TestWriteOnce : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row: what the server does with each POST, the presses of the form in order (the
    // entry, whether the list can be read, the outcome the form sees), and what the server
    // ends with. Both ways of recognising a write run every row.
    void pressesEndWithOneStoredWrite_data() {
        QTest::addColumn<Recognition>("recognition");
        QTest::addColumn<QList<LedgerPost>>("posts");
        QTest::addColumn<QList<LedgerPress>>("presses");
        QTest::addColumn<int>("expectedPosts");
        QTest::addColumn<QStringList>("expectedNotes");
        QTest::addColumn<Misbehaviour>("fault");

        const LedgerPress tea{QStringLiteral("choy"), true, WriteOutcome::Done};
        // For the rows whose posts answer no fault.
        const Misbehaviour unusedFault = Misbehaviour::GatewayTimeoutPage;
        for (const Recognition recognition : {Recognition::ByKey, Recognition::Whole}) {
            const char* by = recognition == Recognition::ByKey ? "by key" : "whole";
            QTest::addRow("answered, %s", by) << recognition << QList<LedgerPost>{LedgerPost::Answer}
                                              << QList<LedgerPress>{tea} << 1 << QStringList{"choy"} << unusedFault;
            QTest::addRow("stored and dropped, found at once, %s", by)
                << recognition << QList<LedgerPost>{LedgerPost::DropAfterStoring} << QList<LedgerPress>{tea} << 1
                << QStringList{"choy"} << unusedFault;
            QTest::addRow("stored and cut, found at once, %s", by)
                << recognition << QList<LedgerPost>{LedgerPost::CutAfterStoring} << QList<LedgerPress>{tea} << 1
                << QStringList{"choy"} << unusedFault;
            QTest::addRow("not stored, sent again once, %s", by)
                << recognition << QList<LedgerPost>{LedgerPost::DropBeforeStoring}
                << QList<LedgerPress>{{QStringLiteral("choy"), true, WriteOutcome::Failed}, tea} << 2
                << QStringList{"choy"} << unusedFault;
            QTest::addRow("unknown kept, pressed again while the list cannot be read, %s", by)
                << recognition << QList<LedgerPost>{LedgerPost::DropAfterStoring}
                << QList<LedgerPress>{{QStringLiteral("choy"), false, WriteOutcome::Unknown},
                                      {QStringLiteral("choy"), false, WriteOutcome::Unknown},
                                      {QStringLiteral("choy"), true, WriteOutcome::Done}}
                << 1 << QStringList{"choy"} << unusedFault;
            QTest::addRow("unknown and not stored, sent once the list says so, %s", by)
                << recognition << QList<LedgerPost>{LedgerPost::DropBeforeStoring}
                << QList<LedgerPress>{{QStringLiteral("choy"), false, WriteOutcome::Unknown}, tea} << 2
                << QStringList{"choy"} << unusedFault;
            QTest::addRow("the lost one found, another write still goes out, %s", by)
                << recognition << QList<LedgerPost>{LedgerPost::DropAfterStoring}
                << QList<LedgerPress>{{QStringLiteral("choy"), false, WriteOutcome::Unknown},
                                      {QStringLiteral("non"), true, WriteOutcome::Done}}
                << 2 << QStringList{"choy", "non"} << unusedFault;
            QTest::addRow("a second like write after a stored one is not taken for it, %s", by)
                << recognition << QList<LedgerPost>{LedgerPost::Answer, LedgerPost::DropBeforeStoring}
                << QList<LedgerPress>{tea, {QStringLiteral("choy"), true, WriteOutcome::Failed}, tea} << 3
                << QStringList{"choy", "choy"} << unusedFault;
            // A 5xx says nothing of whether the write was stored: it is looked up as a dropped
            // answer is. A 4xx is the server's refusal: nothing was stored and nothing is asked.
            for (const Misbehaviour fault : gatewayFaults()) {
                const QByteArray name = misbehaviourName(fault).toUtf8();
                QTest::addRow("stored, then %s, found at once, %s", name.constData(), by)
                    << recognition << QList<LedgerPost>{LedgerPost::FaultAfterStoring} << QList<LedgerPress>{tea} << 1
                    << QStringList{"choy"} << fault;
                QTest::addRow("stored, then %s while the list cannot be read, %s", name.constData(), by)
                    << recognition << QList<LedgerPost>{LedgerPost::FaultAfterStoring}
                    << QList<LedgerPress>{{QStringLiteral("choy"), false, WriteOutcome::Unknown},
                                          {QStringLiteral("choy"), false, WriteOutcome::Unknown},
                                          tea}
                    << 1 << QStringList{"choy"} << fault;
                QTest::addRow("not stored, %s, sent again once, %s", name.constData(), by)
                    << recognition << QList<LedgerPost>{LedgerPost::FaultBeforeStoring}
                    << QList<LedgerPress>{{QStringLiteral("choy"), true, WriteOutcome::Failed}, tea} << 2
                    << QStringList{"choy"} << fault;
            }
            QTest::addRow("refused with a 400, nothing asked, %s", by)
                << recognition << QList<LedgerPost>{LedgerPost::Refused}
                << QList<LedgerPress>{{QStringLiteral("choy"), false, WriteOutcome::Failed}, tea} << 2
                << QStringList{"choy"} << unusedFault;
        }
    }

    void pressesEndWithOneStoredWrite() {
        QFETCH(Recognition, recognition);
        QFETCH(QList<LedgerPost>, posts);
        QFETCH(QList<LedgerPress>, presses);
        QFETCH(int, expectedPosts);
        QFETCH(QStringList, expectedNotes);
        QFETCH(Misbehaviour, fault);

        ClientFixture fixture;
        FakeLedger ledger;
        ledger.posts = posts;
        ledger.fault = fault;
        ledger.install(fixture.server);
        WriteOnce writes(fixture.client->writesInDoubt(), kLedgerWrites, [] { return kLedgerNow; });
        const auto taken = std::make_shared<QSet<QString>>();
        for (const LedgerPress& press : presses) {
            ledger.listReadable = press.listReadable;
            const WriteResult result =
                runTask(sendEntry(writes, recognition, *fixture.client, LedgerEntry{press.note, 4200}, taken));
            QCOMPARE(outcomeName(result.outcome), outcomeName(press.expected));
            QCOMPARE(writes.holdsLost(), result.askBeforeResend);
        }
        QCOMPARE(ledger.postCount, expectedPosts);
        QStringList notes;
        for (const FakeLedger::Stored& row : ledger.stored)
            notes.append(row.entry.note);
        QCOMPARE(notes, expectedNotes);
    }

    // The records are read from the sender's clock on, with the slack the server's own clock
    // is given: a like entry stored well before the send is someone else's, one stored within
    // the slack may be the lost one.
    void lookUpStartsFromTheSendersClock_data() {
        QTest::addColumn<qint64>("storedBeforeMs");
        QTest::addColumn<bool>("taken");
        QTest::newRow("beyond the slack") << kLostWriteClockSlackMs + 60'000 << false;
        QTest::newRow("within the slack") << kLostWriteClockSlackMs - 60'000 << true;
    }

    void lookUpStartsFromTheSendersClock() {
        QFETCH(qint64, storedBeforeMs);
        QFETCH(bool, taken);

        ClientFixture fixture;
        FakeLedger ledger;
        ledger.posts = {LedgerPost::DropBeforeStoring};
        ledger.install(fixture.server);
        ledger.add({QStringLiteral("choy"), 4200}, kLedgerNow.toMSecsSinceEpoch() - storedBeforeMs);
        WriteOnce writes(fixture.client->writesInDoubt(), kLedgerWrites, [] { return kLedgerNow; });
        const WriteResult result =
            runTask(writes.send(ledgerKey({QStringLiteral("choy"), 4200}),
                                postEntry(*fixture.client, {QStringLiteral("choy"), 4200}), [&fixture](qint64 sinceMs) {
                                    return ledgerCount(*fixture.client, {QStringLiteral("choy"), 4200}, sinceMs);
                                }));
        QCOMPARE(outcomeName(result.outcome), taken ? QStringLiteral("done") : QStringLiteral("failed"));
    }

    // Transfers the records show alike (the same sum and note from the same branch) may still
    // be different writes: the caller's identity of a write decides whether a found lost one is
    // the write pressed now, or whether the new one must still go out.
    void callersSamenessDecidesWhetherTheNewWriteGoesOut_data() {
        QTest::addColumn<bool>("sameForCaller");
        QTest::addColumn<int>("expectedPosts");
        QTest::newRow("the same write again") << true << 1;
        QTest::newRow("another write shown alike") << false << 2;
    }

    void callersSamenessDecidesWhetherTheNewWriteGoesOut() {
        QFETCH(bool, sameForCaller);
        QFETCH(int, expectedPosts);

        ClientFixture fixture;
        FakeLedger ledger;
        ledger.posts = {LedgerPost::DropAfterStoring};
        ledger.install(fixture.server);
        WriteOnce writes(fixture.client->writesInDoubt(), kLedgerWrites, [] { return kLedgerNow; });
        const LedgerEntry entry{QStringLiteral("choy"), 4200};
        const auto counting = [&fixture, entry](qint64 sinceMs) {
            return ledgerCount(*fixture.client, entry, sinceMs);
        };
        ledger.listReadable = false;
        const WriteResult first = runTask(writes.send(QStringLiteral("to the first branch"), ledgerKey(entry),
                                                      postEntry(*fixture.client, entry), counting));
        QCOMPARE(outcomeName(first.outcome), QStringLiteral("unknown"));
        ledger.listReadable = true;
        const QString identity = sameForCaller ? QStringLiteral("to the first branch") : QStringLiteral("to another");
        const WriteResult second =
            runTask(writes.send(identity, ledgerKey(entry), postEntry(*fixture.client, entry), counting));
        QCOMPARE(outcomeName(second.outcome), QStringLiteral("done"));
        QCOMPARE(second.sent, !sameForCaller);
        QCOMPARE(ledger.postCount, expectedPosts);
        QCOMPARE(ledger.stored.size(), qsizetype(expectedPosts));
    }

    // While the records are being asked for a write whose answer was lost, it may be stored:
    // a form that hands its work on then must already count it as lost. While the write itself
    // is still out it is not, so a write the server refuses is kept. The look-up's end decides.
    void aWriteBeingLookedUpCountsAsLost_data() {
        QTest::addColumn<Recognition>("recognition");
        QTest::addColumn<LedgerPost>("post");
        QTest::addColumn<bool>("lostAfter");
        for (const Recognition recognition : {Recognition::ByKey, Recognition::Whole}) {
            const char* by = recognition == Recognition::ByKey ? "by key" : "whole";
            QTest::addRow("stored, then dropped: found, %s", by)
                << recognition << LedgerPost::DropAfterStoring << false;
            QTest::addRow("stored, then cut: found, %s", by) << recognition << LedgerPost::CutAfterStoring << false;
            QTest::addRow("dropped before storing: still sought, %s", by)
                << recognition << LedgerPost::DropBeforeStoring << true;
        }
    }

    void aWriteBeingLookedUpCountsAsLost() {
        QFETCH(Recognition, recognition);
        QFETCH(LedgerPost, post);
        QFETCH(bool, lostAfter);

        ClientFixture fixture;
        FakeLedger ledger;
        ledger.posts = {post};
        ledger.install(fixture.server);
        WriteOnce writes(fixture.client->writesInDoubt(), kLedgerWrites, [] { return kLedgerNow; });
        fixture.server.holdAnswers(true);
        const qsizetype before = fixture.server.requestCount();
        QCoro::Task<WriteResult> pressed = sendEntry(writes, recognition, *fixture.client,
                                                     {QStringLiteral("choy"), 4200}, std::make_shared<QSet<QString>>());
        QVERIFY(fixture.server.waitForRequests(before + 1));
        QVERIFY(!writes.holdsLost());
        fixture.server.releaseHeldAnswers();
        QVERIFY(fixture.server.waitForRequests(before + 2));
        QCOMPARE(fixture.server.lastRequest().method, QByteArray("GET"));
        QVERIFY(writes.holdsLost());
        fixture.server.holdAnswers(false);
        fixture.server.releaseHeldAnswers();
        const WriteResult result = runTask(std::move(pressed));
        QCOMPARE(writes.holdsLost(), lostAfter);
        QCOMPARE(result.askBeforeResend, lostAfter);
        QCOMPARE(ledger.postCount, 1);
    }

    // A write whose answer said nothing is asked for by the next like write of its kind from
    // any sender: the same form, the form closed and opened again, or after the program started
    // again; the server ends with one record however often it is pressed.
    void aLostWriteIsAskedForFromAnySender_data() {
        QTest::addColumn<Recognition>("recognition");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<bool>("stored");
        for (const Recognition recognition : {Recognition::ByKey, Recognition::Whole}) {
            const char* by = recognition == Recognition::ByKey ? "by key" : "whole";
            for (const char* sender : {"same form", "form reopened", "program restarted"}) {
                QTest::addRow("stored, %s, %s", sender, by) << recognition << QString::fromLatin1(sender) << true;
                QTest::addRow("not stored, %s, %s", sender, by) << recognition << QString::fromLatin1(sender) << false;
            }
        }
    }

    void aLostWriteIsAskedForFromAnySender() {
        QFETCH(Recognition, recognition);
        QFETCH(QString, sender);
        QFETCH(bool, stored);

        ClientFixture fixture;
        FakeLedger ledger;
        ledger.posts = {stored ? LedgerPost::FaultAfterStoring : LedgerPost::FaultBeforeStoring};
        ledger.install(fixture.server);
        const LedgerEntry tea{QStringLiteral("choy"), 4200};
        const auto taken = std::make_shared<QSet<QString>>();
        auto writes =
            std::make_unique<WriteOnce>(fixture.client->writesInDoubt(), kLedgerWrites, [] { return kLedgerNow; });
        ledger.listReadable = false;
        QCOMPARE(outcomeName(runTask(sendEntry(*writes, recognition, *fixture.client, tea, taken)).outcome),
                 QStringLiteral("unknown"));
        if (sender != QLatin1String("same form"))
            writes.reset();
        if (sender == QLatin1String("program restarted"))
            fixture.restartClient();
        if (!writes)
            writes =
                std::make_unique<WriteOnce>(fixture.client->writesInDoubt(), kLedgerWrites, [] { return kLedgerNow; });
        ledger.listReadable = true;
        const WriteResult again = runTask(sendEntry(*writes, recognition, *fixture.client, tea, taken));
        QCOMPARE(outcomeName(again.outcome), QStringLiteral("done"));
        QCOMPARE(again.earlier, stored);
        QCOMPARE(ledger.stored.size(), qsizetype(1));
        QCOMPARE(ledger.postCount, stored ? 1 : 2);
        // Settled: the next like write is a new one and goes out.
        QCOMPARE(runTask(sendEntry(*writes, recognition, *fixture.client, tea, taken)).sent, true);
        QCOMPARE(ledger.stored.size(), qsizetype(2));
    }

    // What is in doubt is kept in the preferences store as digests, nothing of the write
    // itself, and belongs to the server it was sent to.
    void doubtsAreStoredAsDigestsForTheirServer() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("prefs.ini"));
        const QString shop = QStringLiteral("https://shop.example");
        {
            WritesInDoubt doubts(std::make_shared<QSettings>(file, QSettings::IniFormat), shop);
            doubts.addDoubt(kLedgerWrites, QStringLiteral("Ali Valiyev 4200"), 1000);
        }
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QVERIFY(!stored.readAll().contains("Valiyev"));
        const auto settings = std::make_shared<QSettings>(file, QSettings::IniFormat);
        WritesInDoubt reopened(settings, shop);
        QCOMPARE(reopened.doubtAbout(kLedgerWrites, QStringLiteral("Ali Valiyev 4200")), std::optional<qint64>(1000));
        QCOMPARE(reopened.doubtAbout(kLedgerWrites, QStringLiteral("Ali Valiyev 4300")), std::nullopt);
        QCOMPARE(reopened.doubtAbout(QStringLiteral("other"), QStringLiteral("Ali Valiyev 4200")), std::nullopt);
        WritesInDoubt elsewhere(settings, QStringLiteral("https://other.example"));
        QCOMPARE(elsewhere.doubtAbout(kLedgerWrites, QStringLiteral("Ali Valiyev 4200")), std::nullopt);
    }

    // A form closed while the lost write is being looked for: once it is found, the write
    // pressed last is not sent for a form that is gone.
    void nothingMoreGoesOutOnceTheSenderIsGone() {
        ClientFixture fixture;
        FakeLedger ledger;
        ledger.posts = {LedgerPost::DropAfterStoring};
        ledger.install(fixture.server);
        auto writes =
            std::make_unique<WriteOnce>(fixture.client->writesInDoubt(), kLedgerWrites, [] { return kLedgerNow; });
        const auto taken = std::make_shared<QSet<QString>>();
        ledger.listReadable = false;
        const WriteResult first =
            runTask(sendEntry(*writes, Recognition::Whole, *fixture.client, {QStringLiteral("choy"), 4200}, taken));
        QCOMPARE(outcomeName(first.outcome), QStringLiteral("unknown"));
        ledger.listReadable = true;
        fixture.server.holdAnswers(true);
        const qsizetype before = fixture.server.requestCount();
        QCoro::Task<WriteResult> pressed =
            sendEntry(*writes, Recognition::Whole, *fixture.client, {QStringLiteral("non"), 900}, taken);
        QVERIFY(fixture.server.waitForRequests(before + 1));
        writes.reset();
        fixture.server.holdAnswers(false);
        fixture.server.releaseHeldAnswers();
        const WriteResult result = runTask(std::move(pressed));
        QVERIFY(!result.sent);
        QTest::qWait(200);
        QCOMPARE(ledger.postCount, 1);
        QCOMPARE(ledger.stored.size(), qsizetype(1));
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestWriteOnce)
#include "test_write_once.moc"
