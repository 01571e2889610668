#include "core/api_client/newest_answer.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QTest>

#include <QCoroSignal>

#include <memory>

using namespace kavsar;
using kavsar::testing::runTask;

namespace {

// Holds a read back until the test lets its answer come.
class Gate : public QObject {
    Q_OBJECT

public:
    void open() { Q_EMIT opened(); }

Q_SIGNALS:
    void opened();
};

QCoro::Task<QStringList> answerWhenOpened(Gate& gate, QStringList value, bool fails) {
    auto opening = qCoro(&gate, &Gate::opened);
    co_await opening;
    if (fails)
        throw PlainException(QStringLiteral("Ro'yxat o'qilmadi"));
    co_return value;
}

QString outcomeOf(std::optional<LoadAnswer<QStringList>> answer) {
    if (!answer)
        return QStringLiteral("dropped");
    if (!answer->failed())
        return QStringLiteral("read: ") + answer->value().join(QLatin1Char(','));
    try {
        std::rethrow_exception(answer->failure());
    } catch (const PlainException& error) {
        return QStringLiteral("failed: ") + error.message();
    }
}

enum class Meanwhile { Nothing, NewerRead, Superseded, OwnerGone };

}  // namespace

Q_DECLARE_METATYPE(Meanwhile)

class TestNewestAnswer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneRead_data() {
        QTest::addColumn<QStringList>("value");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<QString>("outcome");
        const QStringList two{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("read") << two << false << Meanwhile::Nothing << QStringLiteral("read: a,b");
        QTest::newRow("an empty list is an answer")
            << QStringList() << false << Meanwhile::Nothing << QStringLiteral("read: ");
        QTest::newRow("failure") << two << true << Meanwhile::Nothing << QStringLiteral("failed: Ro'yxat o'qilmadi");
        QTest::newRow("overtaken by a newer read") << two << false << Meanwhile::NewerRead << QStringLiteral("dropped");
        QTest::newRow("an overtaken failure") << two << true << Meanwhile::NewerRead << QStringLiteral("dropped");
        QTest::newRow("an overtaken empty list")
            << QStringList() << false << Meanwhile::NewerRead << QStringLiteral("dropped");
        QTest::newRow("superseded") << two << false << Meanwhile::Superseded << QStringLiteral("dropped");
        QTest::newRow("owner gone") << two << false << Meanwhile::OwnerGone << QStringLiteral("dropped");
        QTest::newRow("owner gone, failed") << two << true << Meanwhile::OwnerGone << QStringLiteral("dropped");
    }

    void oneRead() {
        QFETCH(QStringList, value);
        QFETCH(bool, fails);
        QFETCH(Meanwhile, meanwhile);
        QFETCH(QString, outcome);
        auto owner = std::make_unique<QObject>();
        LatestLoad loads;
        Gate gate;
        QCoro::Task<std::optional<LoadAnswer<QStringList>>> reading =
            newestAnswer(owner.get(), loads, answerWhenOpened(gate, value, fails));
        switch (meanwhile) {
        case Meanwhile::Nothing:
            break;
        case Meanwhile::NewerRead:
            loads.start();
            break;
        case Meanwhile::Superseded:
            loads.supersede();
            break;
        case Meanwhile::OwnerGone:
            owner.reset();
            break;
        }
        gate.open();
        QCOMPARE(outcomeOf(runTask(std::move(reading))), outcome);
    }

    // Two reads out at once, the older one answering last: only the newer one shows, whichever
    // order the answers come in.
    void olderAnswerArrivingLast_data() {
        QTest::addColumn<bool>("olderFirst");
        QTest::newRow("older answers first") << true;
        QTest::newRow("older answers last") << false;
    }

    void olderAnswerArrivingLast() {
        QFETCH(bool, olderFirst);
        QObject owner;
        LatestLoad loads;
        Gate olderGate;
        Gate newerGate;
        QCoro::Task<std::optional<LoadAnswer<QStringList>>> older =
            newestAnswer(&owner, loads, answerWhenOpened(olderGate, {QStringLiteral("old")}, false));
        QCoro::Task<std::optional<LoadAnswer<QStringList>>> newer =
            newestAnswer(&owner, loads, answerWhenOpened(newerGate, {QStringLiteral("new")}, false));
        if (olderFirst) {
            olderGate.open();
            newerGate.open();
        } else {
            newerGate.open();
            olderGate.open();
        }
        QCOMPARE(outcomeOf(runTask(std::move(older))), QStringLiteral("dropped"));
        QCOMPARE(outcomeOf(runTask(std::move(newer))), QStringLiteral("read: new"));
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestNewestAnswer)
#include "test_newest_answer.moc"
