#include "toolkit/bloc/bloc.h"
#include "support/main/test_main.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;
using toolkit::bloc::Transformer;

namespace {

// Holds a handler at its await until the test lets it go.
class Gate : public QObject {
    Q_OBJECT

public:
    void open() { Q_EMIT opened(); }

Q_SIGNALS:
    void opened();
};

enum class Failure { None, BeforeAwait, AfterAwait };

struct Step {
    int id = 0;
    int delayMs = 0;
    Gate* gate = nullptr;
    Failure failure = Failure::None;
};
struct Set {
    int value = 0;
};
struct Search {
    QString text;
};
struct Unhandled {};

using TestEvent = std::variant<Step, Set, Search, Unhandled>;

struct TestState {
    int value = 0;
    QString note;
    bool operator==(const TestState&) const = default;
};

QString text(const TestState& state) {
    return QStringLiteral("%1:%2").arg(state.value).arg(state.note);
}

// What handlers saw; shared with them so that it outlives a destroyed bloc.
struct HandlerProbe {
    QStringList log;
    QString lastSeen;
    QStringList errors;
};

class TestBloc : public toolkit::bloc::Bloc<TestEvent, TestState> {
public:
    TestBloc(Transformer stepTransformer, std::shared_ptr<HandlerProbe> probe)
        : Bloc(TestState{}), m_probe(std::move(probe)) {
        on<Step>(
            [probe = m_probe](const Step& step, Emitter& emit) -> QCoro::Task<void> {
                probe->log << QStringLiteral("s%1").arg(step.id);
                emit({step.id, QStringLiteral("started")});
                if (step.failure == Failure::BeforeAwait)
                    throw std::runtime_error("boom " + std::to_string(step.id));
                if (step.gate)
                    co_await qCoro(step.gate, &Gate::opened);
                else
                    co_await QCoro::sleepFor(std::chrono::milliseconds(step.delayMs));
                probe->log << QStringLiteral("%1%2").arg(emit.isActive() ? "e" : "x").arg(step.id);
                probe->lastSeen = text(emit.state());
                if (step.failure == Failure::AfterAwait)
                    throw std::runtime_error("boom " + std::to_string(step.id));
                // Emitted whether or not the run still counts: a late one must be ignored.
                emit({step.id, QStringLiteral("done")});
            },
            stepTransformer);
        on(&TestBloc::onSet, toolkit::bloc::sequential());
        on(&TestBloc::onSearch, toolkit::bloc::debounce(30ms));
    }

protected:
    void onError(std::exception_ptr error) override {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            m_probe->errors << QString::fromUtf8(e.what());
        }
        emitState({-1, QStringLiteral("failure")});
    }

private:
    void onSet(const Set& set, Emitter& emit) { emit({set.value, QString()}); }

    QCoro::Task<void> onSearch(const Search& search, Emitter& emit) {
        m_probe->log << QStringLiteral("search:") + search.text;
        emit({0, QStringLiteral("searching ") + search.text});
        co_await QCoro::sleepFor(1ms);
        if (!emit.isActive())
            co_return;
        emit({0, QStringLiteral("found ") + search.text});
    }

    std::shared_ptr<HandlerProbe> m_probe;
};

// Records the text of every state the bloc announces, in order.
void watch(TestBloc& bloc, QStringList& seen) {
    QObject::connect(&bloc, &TestBloc::stateChanged, &bloc, [&seen, &bloc] { seen << text(bloc.state()); });
}

// Events whose handlers only edit the state, registered through the one-line forms.
struct Rename {
    QString note;
    bool operator==(const Rename&) const = default;
};
struct Bump {
    int by = 0;
    bool operator==(const Bump&) const = default;
};
struct LateBump {
    int by = 0;
    bool operator==(const LateBump&) const = default;
};

using EditEvent = std::variant<Rename, Bump, LateBump>;

class EditingBloc : public toolkit::bloc::Bloc<EditEvent, TestState> {
public:
    EditingBloc() : Bloc(TestState{}) {
        onAssign(&TestState::note, &Rename::note);
        onChange<Bump>([](TestState& next, const Bump& bump) { next.value += bump.by; });
        onChange<LateBump>([](TestState& next, const LateBump& bump) { next.value += bump.by; },
                           toolkit::bloc::debounce(30ms));
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<EditEvent>)

class TestBlocEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void transformers_data();
    void transformers();
    void droppableAcceptsAgainAfterFinishing();
    void debounceHandlesOnlyTheLast();
    void debounceSupersedesTheRunningOlderHandler();
    void equalStatesAreNotReemitted_data();
    void equalStatesAreNotReemitted();
    void editingHandlersKeepTheRestOfTheState_data();
    void editingHandlersKeepTheRestOfTheState();
    void editingHandlerFollowsItsTransformer();
    void closeDiscardsPendingWork();
    void addAfterCloseIsIgnored();
    void destroyingWhileHandlerSuspended_data();
    void destroyingWhileHandlerSuspended();
    void handlerExceptionGoesToErrorHook_data();
    void handlerExceptionGoesToErrorHook();
    void eventWithoutHandlerIsIgnored();
    void secondHandlerForOneEventTypeIsRefused();
};

void TestBlocEngine::transformers_data() {
    QTest::addColumn<Transformer>("transformer");
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("states");

    // Every event is added at once; event n+1 has id n+1 and waits delays[n] milliseconds.
    QTest::newRow("concurrent: runs overlap")
        << toolkit::bloc::concurrent() << QList<int>{60, 10} << QStringList{"s1", "s2", "e2", "e1"}
        << QStringList{"1:started", "2:started", "2:done", "1:done"};
    QTest::newRow("sequential: one after another, in order")
        << toolkit::bloc::sequential() << QList<int>{40, 10, 10} << QStringList{"s1", "e1", "s2", "e2", "s3", "e3"}
        << QStringList{"1:started", "1:done", "2:started", "2:done", "3:started", "3:done"};
    QTest::newRow("droppable: busy drops the rest") << toolkit::bloc::droppable() << QList<int>{20, 20, 20}
                                                    << QStringList{"s1", "e1"} << QStringList{"1:started", "1:done"};
    QTest::newRow("restartable: only the newest applies")
        << toolkit::bloc::restartable() << QList<int>{60, 40, 10} << QStringList{"s1", "s2", "s3", "e3", "x2", "x1"}
        << QStringList{"1:started", "2:started", "3:started", "3:done"};
}

void TestBlocEngine::transformers() {
    QFETCH(Transformer, transformer);
    QFETCH(QList<int>, delays);
    QFETCH(QStringList, log);
    QFETCH(QStringList, states);

    auto probe = std::make_shared<HandlerProbe>();
    QStringList seen;
    TestBloc bloc(transformer, probe);
    watch(bloc, seen);
    for (int i = 0; i < delays.size(); ++i)
        bloc.add(Step{i + 1, delays[i]});

    QTRY_COMPARE_WITH_TIMEOUT(probe->log, log, 5000);
    QCOMPARE(seen, states);
    QVERIFY(probe->errors.isEmpty());
}

void TestBlocEngine::droppableAcceptsAgainAfterFinishing() {
    auto probe = std::make_shared<HandlerProbe>();
    TestBloc bloc(toolkit::bloc::droppable(), probe);
    bloc.add(Step{1, 20});
    bloc.add(Step{2, 20});
    QTRY_COMPARE_WITH_TIMEOUT(probe->log, (QStringList{"s1", "e1"}), 5000);

    bloc.add(Step{3, 10});
    QTRY_COMPARE_WITH_TIMEOUT(probe->log, (QStringList{"s1", "e1", "s3", "e3"}), 5000);
    QCOMPARE(text(bloc.state()), QStringLiteral("3:done"));
}

void TestBlocEngine::debounceHandlesOnlyTheLast() {
    auto probe = std::make_shared<HandlerProbe>();
    QStringList seen;
    TestBloc bloc(toolkit::bloc::concurrent(), probe);
    watch(bloc, seen);
    bloc.add(Search{"a"});
    bloc.add(Search{"ab"});
    bloc.add(Search{"abc"});
    QVERIFY(probe->log.isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(seen, (QStringList{"0:searching abc", "0:found abc"}), 5000);
    QCOMPARE(probe->log, QStringList{"search:abc"});

    // A later burst is handled again, on its own.
    bloc.add(Search{"x"});
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 4, 5000);
    QCOMPARE(seen.mid(2), (QStringList{"0:searching x", "0:found x"}));
    QCOMPARE(probe->log, (QStringList{"search:abc", "search:x"}));
}

void TestBlocEngine::debounceSupersedesTheRunningOlderHandler() {
    auto probe = std::make_shared<HandlerProbe>();
    QStringList seen;
    TestBloc bloc(toolkit::bloc::debounce(20ms), probe);
    watch(bloc, seen);
    Gate gate;
    bloc.add(Step{1, 0, &gate});
    QTRY_COMPARE_WITH_TIMEOUT(probe->log, QStringList{"s1"}, 5000);

    bloc.add(Step{2, 0});
    QTRY_COMPARE_WITH_TIMEOUT(probe->log, (QStringList{"s1", "s2", "e2"}), 5000);
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(probe->log, (QStringList{"s1", "s2", "e2", "x1"}), 5000);
    QCOMPARE(seen, (QStringList{"1:started", "2:started", "2:done"}));
}

void TestBlocEngine::equalStatesAreNotReemitted_data() {
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QStringList>("states");

    QTest::newRow("the initial state") << QList<int>{0} << QStringList{};
    QTest::newRow("repeats") << QList<int>{5, 5, 6, 6, 5} << QStringList{"5:", "6:", "5:"};
}

void TestBlocEngine::equalStatesAreNotReemitted() {
    QFETCH(QList<int>, values);
    QFETCH(QStringList, states);

    QStringList seen;
    TestBloc bloc(toolkit::bloc::concurrent(), std::make_shared<HandlerProbe>());
    watch(bloc, seen);
    for (int value : values) {
        bloc.add(Set{value});
        // A synchronous handler has applied its state by the time add() returns.
        QCOMPARE(bloc.state().value, value);
    }
    QCOMPARE(seen, states);
}

void TestBlocEngine::editingHandlersKeepTheRestOfTheState_data() {
    QTest::addColumn<QList<EditEvent>>("events");
    QTest::addColumn<QStringList>("states");

    QTest::newRow("a member set, then the same again") << QList<EditEvent>{Rename{"a"}, Rename{"a"}}
                                                       << QStringList{"0:a"};
    QTest::newRow("an edit of the current state") << QList<EditEvent>{Bump{2}, Bump{3}} << QStringList{"2:", "5:"};
    QTest::newRow("each keeps what the other set")
        << QList<EditEvent>{Bump{4}, Rename{"b"}, Bump{-1}, Rename{"c"}} << QStringList{"4:", "4:b", "3:b", "3:c"};
    QTest::newRow("an edit that changes nothing") << QList<EditEvent>{Bump{0}, Rename{""}} << QStringList{};
}

void TestBlocEngine::editingHandlersKeepTheRestOfTheState() {
    QFETCH(QList<EditEvent>, events);
    QFETCH(QStringList, states);

    EditingBloc bloc;
    QStringList seen;
    QObject::connect(&bloc, &EditingBloc::stateChanged, &bloc, [&seen, &bloc] { seen << text(bloc.state()); });
    for (const EditEvent& event : events)
        bloc.add(event);
    QCOMPARE(seen, states);
}

void TestBlocEngine::editingHandlerFollowsItsTransformer() {
    EditingBloc bloc;
    bloc.add(LateBump{1});
    bloc.add(LateBump{10});
    // Debounced: nothing yet, then only the last of the burst.
    QCOMPARE(bloc.state().value, 0);
    QTRY_COMPARE(bloc.state().value, 10);
    QTest::qWait(60);
    QCOMPARE(bloc.state().value, 10);
}

void TestBlocEngine::closeDiscardsPendingWork() {
    auto probe = std::make_shared<HandlerProbe>();
    QStringList seen;
    TestBloc bloc(toolkit::bloc::sequential(), probe);
    watch(bloc, seen);
    Gate gate;
    bloc.add(Step{1, 0, &gate});
    bloc.add(Step{2, 0});
    bloc.add(Search{"a"});
    bloc.close();
    QVERIFY(bloc.isClosed());

    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(probe->log, (QStringList{"s1", "x1"}), 5000);
    // Long past the debounce's quiet period and the queued step's turn.
    QTest::qWait(150);
    QCOMPARE(probe->log, (QStringList{"s1", "x1"}));
    QCOMPARE(seen, QStringList{"1:started"});
    QCOMPARE(probe->lastSeen, QStringLiteral("1:started"));
}

void TestBlocEngine::addAfterCloseIsIgnored() {
    auto probe = std::make_shared<HandlerProbe>();
    TestBloc bloc(toolkit::bloc::concurrent(), probe);
    QSignalSpy changes(&bloc, &TestBloc::stateChanged);
    bloc.close();
    bloc.add(Set{7});
    bloc.add(Step{1, 0});
    bloc.close();
    QCOMPARE(bloc.state().value, 0);
    QCOMPARE(changes.count(), 0);
    // The handler never ran: no request of a closed bloc goes out.
    QVERIFY(probe->log.isEmpty());
}

void TestBlocEngine::destroyingWhileHandlerSuspended_data() {
    QTest::addColumn<Transformer>("transformer");
    QTest::addColumn<Failure>("failure");

    QTest::newRow("concurrent") << toolkit::bloc::concurrent() << Failure::None;
    QTest::newRow("sequential") << toolkit::bloc::sequential() << Failure::None;
    QTest::newRow("droppable") << toolkit::bloc::droppable() << Failure::None;
    QTest::newRow("restartable") << toolkit::bloc::restartable() << Failure::None;
    QTest::newRow("debounce") << toolkit::bloc::debounce(10ms) << Failure::None;
    QTest::newRow("throws after resuming") << toolkit::bloc::sequential() << Failure::AfterAwait;
}

void TestBlocEngine::destroyingWhileHandlerSuspended() {
    QFETCH(Transformer, transformer);
    QFETCH(Failure, failure);

    auto probe = std::make_shared<HandlerProbe>();
    auto bloc = std::make_unique<TestBloc>(transformer, probe);
    Gate gate;
    bloc->add(Step{1, 0, &gate, failure});
    QTRY_VERIFY_WITH_TIMEOUT(probe->log.contains("s1"), 5000);
    // Left queued, pending, running or dropped, as the transformer decides.
    bloc->add(Step{2, 0});
    bloc.reset();

    gate.open();
    QTRY_VERIFY_WITH_TIMEOUT(probe->log.contains("x1"), 5000);
    QCOMPARE(probe->lastSeen, text(TestState{probe->log.contains("s2") ? 2 : 1, "started"}));
    QVERIFY(probe->errors.isEmpty());
}

void TestBlocEngine::handlerExceptionGoesToErrorHook_data() {
    QTest::addColumn<Transformer>("transformer");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<bool>("addSecond");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("errors");

    // Step 1 fails (before its await, or after 10 ms); step 2, when added at once, waits 40 ms.
    const QStringList failedThenSecond{"1:started", "-1:failure", "2:started", "2:done"};
    QTest::newRow("sequential, before await")
        << toolkit::bloc::sequential() << Failure::BeforeAwait << true << failedThenSecond << QStringList{"boom 1"};
    QTest::newRow("sequential, after await: the queue goes on")
        << toolkit::bloc::sequential() << Failure::AfterAwait << true << failedThenSecond << QStringList{"boom 1"};
    QTest::newRow("droppable, before await: not busy any more")
        << toolkit::bloc::droppable() << Failure::BeforeAwait << true << failedThenSecond << QStringList{"boom 1"};
    QTest::newRow("droppable, after await") << toolkit::bloc::droppable() << Failure::AfterAwait << true
                                            << QStringList{"1:started", "-1:failure"} << QStringList{"boom 1"};
    QTest::newRow("concurrent, after await")
        << toolkit::bloc::concurrent() << Failure::AfterAwait << true
        << QStringList{"1:started", "2:started", "-1:failure", "2:done"} << QStringList{"boom 1"};
    QTest::newRow("restartable: a superseded run's failure is ignored")
        << toolkit::bloc::restartable() << Failure::AfterAwait << true
        << QStringList{"1:started", "2:started", "2:done"} << QStringList{};
    QTest::newRow("debounce, after await") << toolkit::bloc::debounce(10ms) << Failure::AfterAwait << false
                                           << QStringList{"1:started", "-1:failure"} << QStringList{"boom 1"};
}

void TestBlocEngine::handlerExceptionGoesToErrorHook() {
    QFETCH(Transformer, transformer);
    QFETCH(Failure, failure);
    QFETCH(bool, addSecond);
    QFETCH(QStringList, states);
    QFETCH(QStringList, errors);

    auto probe = std::make_shared<HandlerProbe>();
    QStringList seen;
    TestBloc bloc(transformer, probe);
    watch(bloc, seen);
    bloc.add(Step{1, 10, nullptr, failure});
    if (addSecond)
        bloc.add(Step{2, 40});
    QTRY_COMPARE_WITH_TIMEOUT(seen, states, 5000);
    QCOMPARE(probe->errors, errors);

    // The kind's lane is free again after the failure.
    bloc.add(Step{3, 0});
    QTRY_COMPARE_WITH_TIMEOUT(text(bloc.state()), QStringLiteral("3:done"), 5000);
}

void TestBlocEngine::eventWithoutHandlerIsIgnored() {
    TestBloc bloc(toolkit::bloc::concurrent(), std::make_shared<HandlerProbe>());
    QSignalSpy changes(&bloc, &TestBloc::stateChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no handler for event alternative 3"));
    bloc.add(Unhandled{});
    QCOMPARE(changes.count(), 0);
}

void TestBlocEngine::secondHandlerForOneEventTypeIsRefused() {
    struct TwiceBloc : toolkit::bloc::Bloc<TestEvent, TestState> {
        TwiceBloc() : Bloc(TestState{}) {
            on<Set>([](const Set&, Emitter&) {});
            on<Set>([](const Set&, Emitter&) {}, toolkit::bloc::droppable());
        }
    };
    QVERIFY_THROWS_EXCEPTION(std::logic_error, TwiceBloc());
}

KAVSAR_TEST_GUILESS_MAIN(TestBlocEngine)
#include "test_bloc.moc"
