#pragma once

// State containers: events in, states out.
//
// A feature declares its container over a variant of its events and one state value type
// (with operator==), registers one handler per event kind with the transformer that kind
// needs, and lets views observe stateChanged() and read state():
//
//   using SearchEvent = std::variant<QueryChanged, Submitted>;
//
//   class SearchBloc : public toolkit::bloc::Bloc<SearchEvent, SearchState> {
//   public:
//       explicit SearchBloc(ProductRepository& products, QObject* parent = nullptr)
//           : Bloc(SearchState{}, parent), m_products(products) {
//           on(&SearchBloc::onQueryChanged, toolkit::bloc::debounce(std::chrono::milliseconds(300)));
//           on(&SearchBloc::onSubmitted, toolkit::bloc::droppable());
//       }
//
//   private:
//       QCoro::Task<void> onQueryChanged(const QueryChanged& event, Emitter& emit) {
//           auto next = emit.state();
//           next.loading = true;
//           emit(next);
//           const auto found = co_await m_products.search(event.text);
//           if (!emit.isActive())  // closed, destroyed or superseded: touch nothing of `this`
//               co_return;
//           next.items = found;
//           next.loading = false;
//           emit(next);
//       }
//       void onSubmitted(const Submitted& event, Emitter& emit);  // synchronous handlers work too
//
//       ProductRepository& m_products;
//   };
//
//   bloc.add(QueryChanged{"ab"});
//
// Lifetimes: a handler coroutine may resume after its bloc was closed or destroyed. Its
// emitter stays valid (emits are then ignored and state() gives the last state), and so do
// the event it was given and a lambda handler's captures; `this` does not, so after every
// co_await a handler checks emit.isActive() before it touches its bloc.
//
// Errors: what a handler throws goes to onError() while the handler's run still counts (not
// closed, destroyed or superseded); the shared error step overrides it to emit a failure
// state with emitState().

#include <QObject>

#include <QCoroTask>

#include <array>
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace toolkit::bloc {

// How the handler runs of one event kind are scheduled against each other.
struct Transformer {
    enum class Mode {
        // Every event starts its handler at once; runs overlap.
        Concurrent,
        // Events wait their turn and are handled one after another, in order.
        Sequential,
        // An event arriving while one of its kind is being handled is dropped.
        Droppable,
        // A new event supersedes the running handler: from then on its emits are ignored.
        Restartable,
        // Only the last event of a burst is handled, once `quietPeriod` passed without a new
        // one; it supersedes a still running handler of its kind, like Restartable.
        Debounce,
    };

    Mode mode = Mode::Concurrent;
    std::chrono::milliseconds quietPeriod{0};
};

constexpr Transformer concurrent() {
    return {};
}
constexpr Transformer sequential() {
    return {Transformer::Mode::Sequential};
}
constexpr Transformer droppable() {
    return {Transformer::Mode::Droppable};
}
constexpr Transformer restartable() {
    return {Transformer::Mode::Restartable};
}
constexpr Transformer debounce(std::chrono::milliseconds quietPeriod) {
    return {Transformer::Mode::Debounce, quietPeriod};
}

namespace detail {

struct Lifeline;

// One handler run: whether its emits still count, and the way back to its bloc.
class Run {
public:
    Run(std::shared_ptr<Lifeline> lifeline, std::size_t kind);

    bool isActive() const;
    void supersede() { m_superseded = true; }
    void notifyStateChanged() const;
    void finish(std::exception_ptr error) const;

private:
    std::shared_ptr<Lifeline> m_lifeline;
    std::size_t m_kind;
    bool m_superseded = false;
};

// Starts one queued handler run; owns the event until then.
using Job = std::function<QCoro::Task<void>(std::shared_ptr<Run>)>;

template <typename E, typename Variant>
struct AlternativeIndex;

template <typename E, typename... Ts>
struct AlternativeIndex<E, std::variant<Ts...>> {
    static_assert((std::size_t{std::is_same_v<E, Ts>} + ...) == 1,
                  "the event type must be exactly one alternative of the bloc's event variant");
    static constexpr std::size_t value = [] {
        constexpr bool same[] = {std::is_same_v<E, Ts>...};
        std::size_t index = 0;
        while (!same[index])
            ++index;
        return index;
    }();
};

template <typename T>
inline constexpr bool isVariant = false;
template <typename... Ts>
inline constexpr bool isVariant<std::variant<Ts...>> = true;

}  // namespace detail

// What a handler emits through; cheap to copy, valid for as long as the handler runs.
template <typename State>
class Emitter {
public:
    // Applies `next` unless it equals the current state or this run no longer counts.
    void operator()(State next) const {
        if (!m_run->isActive() || *m_state == next)
            return;
        *m_state = std::move(next);
        m_run->notifyStateChanged();
    }

    // The bloc's current state (its last one once the bloc is closed or destroyed).
    const State& state() const { return *m_state; }

    // False once the bloc is closed or destroyed, or a newer event superseded this run.
    bool isActive() const { return m_run->isActive(); }

private:
    template <typename, typename>
    friend class Bloc;

    Emitter(std::shared_ptr<State> state, std::shared_ptr<detail::Run> run)
        : m_state(std::move(state)), m_run(std::move(run)) {}

    std::shared_ptr<State> m_state;
    std::shared_ptr<detail::Run> m_run;
};

// The part of every bloc that needs no types: the signal, scheduling and closing.
class BlocBase : public QObject {
    Q_OBJECT

public:
    ~BlocBase() override;

    // Stops everything: pending events are discarded, running handlers' later emits are
    // ignored, later add() calls are ignored, and no signal is emitted any more.
    virtual void close();
    bool isClosed() const;

Q_SIGNALS:
    void stateChanged();

protected:
    BlocBase(std::size_t eventKinds, QObject* parent);

    // Receives what a handler threw; the default logs it.
    virtual void onError(std::exception_ptr error);

    void registerHandler(std::size_t kind, Transformer transformer);
    void dispatch(std::size_t kind, detail::Job job);
    void notifyStateChanged();
    // Called first thing by ~Bloc: from then on no run counts, whatever resumes later.
    void detach();

private:
    friend class detail::Run;
    struct Lane;

    std::shared_ptr<detail::Run> newRun(std::size_t kind) const;
    void start(std::size_t kind, detail::Job job, std::shared_ptr<detail::Run> run);
    void startNewest(std::size_t kind, detail::Job job);
    void startWaiting(std::size_t kind);
    void fireDebounced(std::size_t kind);
    void runFinished(std::size_t kind, const detail::Run& run, std::exception_ptr error);

    std::shared_ptr<detail::Lifeline> m_lifeline;
    std::vector<std::unique_ptr<Lane>> m_lanes;
};

template <typename Event, typename State>
class Bloc : public BlocBase {
    static_assert(detail::isVariant<Event>, "a bloc's events are a std::variant of event types");

public:
    using Emitter = bloc::Emitter<State>;

    explicit Bloc(State initial, QObject* parent = nullptr)
        : BlocBase(std::variant_size_v<Event>, parent), m_state(std::make_shared<State>(std::move(initial))) {}
    ~Bloc() override { detach(); }

    const State& state() const { return *m_state; }

    void add(Event event) {
        const std::size_t kind = event.index();
        dispatch(kind, [this, kind, event = std::move(event)](std::shared_ptr<detail::Run> run) mutable {
            return m_starters[kind](std::move(event), Emitter(m_state, std::move(run)));
        });
    }

protected:
    // Registers the handler of events of type E: a callable taking (const E&, Emitter&) and
    // returning QCoro::Task<void>, or void for a synchronous handler. One handler per event
    // type: a second one throws std::logic_error.
    template <typename E, typename Handler>
    void on(Handler handler, Transformer transformer = concurrent()) {
        constexpr std::size_t kind = detail::AlternativeIndex<E, Event>::value;
        registerHandler(kind, transformer);
        auto shared = std::make_shared<const Handler>(std::move(handler));
        m_starters[kind] = [shared](Event event, Emitter emitter) {
            return invoke<E, Handler>(shared, std::get<E>(std::move(event)), std::move(emitter));
        };
    }

    // Registers a member function of the derived bloc; the event type is its first parameter's.
    template <typename E, typename Owner, typename Result>
    void on(Result (Owner::*handler)(const E&, Emitter&), Transformer transformer = concurrent()) {
        static_assert(std::is_base_of_v<Bloc, Owner>);
        Owner* owner = static_cast<Owner*>(this);
        on<E>([owner, handler](const E& event, Emitter& emitter) { return (owner->*handler)(event, emitter); },
              transformer);
    }

    // Registers the handler of an event that only edits the state, at once: `change(next, event)`
    // edits a copy of the current state, which is then emitted.
    template <typename E, typename Change>
    void onChange(Change change, Transformer transformer = concurrent()) {
        on<E>(
            [change = std::move(change)](const E& event, Emitter& emit) {
                State next = emit.state();
                change(next, event);
                emit(std::move(next));
            },
            transformer);
    }

    // Registers the handler of an event that only sets one member of the state to one of its own.
    template <typename E, typename Member, typename Value>
    void onAssign(Member State::*member, Value E::*value, Transformer transformer = concurrent()) {
        onChange<E>([member, value](State& next, const E& event) { next.*member = event.*value; }, transformer);
    }

    // Sets the state from outside a handler (the error hook); ignored once closed.
    void emitState(State next) {
        if (isClosed() || *m_state == next)
            return;
        *m_state = std::move(next);
        notifyStateChanged();
    }

private:
    // The frame of this coroutine keeps the handler, the event and the emitter alive for as
    // long as the handler runs, whatever happens to the bloc meanwhile.
    template <typename E, typename Handler>
    static QCoro::Task<void> invoke(std::shared_ptr<const Handler> handler, E event, Emitter emitter) {
        if constexpr (std::is_void_v<std::invoke_result_t<const Handler&, const E&, Emitter&>>) {
            std::invoke(*handler, std::as_const(event), emitter);
            co_return;
        } else {
            co_await std::invoke(*handler, std::as_const(event), emitter);
        }
    }

    std::shared_ptr<State> m_state;
    std::array<std::function<QCoro::Task<void>(Event, Emitter)>, std::variant_size_v<Event>> m_starters;
};

}  // namespace toolkit::bloc
