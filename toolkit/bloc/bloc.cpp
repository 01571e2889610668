#include "toolkit/bloc/bloc.h"

#include <QLoggingCategory>
#include <QTimer>

#include <deque>
#include <stdexcept>
#include <string>

namespace toolkit::bloc {

namespace {
Q_LOGGING_CATEGORY(lcBloc, "toolkit.bloc")

QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("(not a std::exception)");
    }
}
}  // namespace

namespace detail {

// Shared by a bloc and its runs, so that a run resuming late can tell the bloc is gone.
struct Lifeline {
    BlocBase* owner = nullptr;
    bool closed = false;
};

namespace {
// Waits for one handler and reports back; the handler's exceptions end here, never in the
// event loop.
QCoro::Task<void> drive(std::shared_ptr<Run> run, QCoro::Task<void> handler) {
    std::exception_ptr error;
    try {
        co_await handler;
    } catch (...) {
        error = std::current_exception();
    }
    run->finish(error);
}
}  // namespace

Run::Run(std::shared_ptr<Lifeline> lifeline, std::size_t kind) : m_lifeline(std::move(lifeline)), m_kind(kind) {}

bool Run::isActive() const {
    return m_lifeline->owner && !m_lifeline->closed && !m_superseded;
}

void Run::notifyStateChanged() const {
    m_lifeline->owner->notifyStateChanged();
}

void Run::finish(std::exception_ptr error) const {
    if (!m_lifeline->owner) {
        if (error)
            qCDebug(lcBloc) << "handler failed after its bloc was destroyed:" << describe(error);
        return;
    }
    m_lifeline->owner->runFinished(m_kind, *this, error);
}

}  // namespace detail

struct BlocBase::Lane {
    bool registered = false;
    Transformer transformer;
    int running = 0;
    bool startingWaiting = false;
    std::deque<detail::Job> waiting;      // Sequential
    std::shared_ptr<detail::Run> newest;  // Restartable, Debounce
    QTimer* quietTimer = nullptr;         // Debounce
    detail::Job debounced;                // Debounce
};

BlocBase::BlocBase(std::size_t eventKinds, QObject* parent)
    : QObject(parent), m_lifeline(std::make_shared<detail::Lifeline>()) {
    m_lifeline->owner = this;
    m_lanes.reserve(eventKinds);
    for (std::size_t i = 0; i < eventKinds; ++i)
        m_lanes.push_back(std::make_unique<Lane>());
}

BlocBase::~BlocBase() {
    detach();
}

void BlocBase::detach() {
    m_lifeline->owner = nullptr;
    m_lifeline->closed = true;
}

void BlocBase::close() {
    if (m_lifeline->closed)
        return;
    m_lifeline->closed = true;
    for (const auto& lane : m_lanes) {
        if (lane->quietTimer)
            lane->quietTimer->stop();
        lane->debounced = nullptr;
        lane->waiting.clear();
        lane->newest.reset();
    }
}

bool BlocBase::isClosed() const {
    return m_lifeline->closed;
}

void BlocBase::onError(std::exception_ptr error) {
    qCWarning(lcBloc) << metaObject()->className() << "handler failed:" << describe(error);
}

void BlocBase::registerHandler(std::size_t kind, Transformer transformer) {
    Lane& lane = *m_lanes.at(kind);
    if (lane.registered)
        throw std::logic_error(std::string(metaObject()->className()) + ": a second handler for one event type");
    lane.registered = true;
    lane.transformer = transformer;
    if (transformer.mode != Transformer::Mode::Debounce)
        return;
    lane.quietTimer = new QTimer(this);
    lane.quietTimer->setSingleShot(true);
    lane.quietTimer->setInterval(transformer.quietPeriod);
    connect(lane.quietTimer, &QTimer::timeout, this, [this, kind] { fireDebounced(kind); });
}

void BlocBase::dispatch(std::size_t kind, detail::Job job) {
    if (m_lifeline->closed)
        return;
    Lane& lane = *m_lanes.at(kind);
    if (!lane.registered) {
        qCWarning(lcBloc) << metaObject()->className() << "has no handler for event alternative" << kind;
        return;
    }
    switch (lane.transformer.mode) {
    case Transformer::Mode::Concurrent:
        start(kind, std::move(job), newRun(kind));
        return;
    case Transformer::Mode::Sequential:
        lane.waiting.push_back(std::move(job));
        startWaiting(kind);
        return;
    case Transformer::Mode::Droppable:
        if (lane.running == 0)
            start(kind, std::move(job), newRun(kind));
        return;
    case Transformer::Mode::Restartable:
        startNewest(kind, std::move(job));
        return;
    case Transformer::Mode::Debounce:
        lane.debounced = std::move(job);
        lane.quietTimer->start();
        return;
    }
}

void BlocBase::notifyStateChanged() {
    Q_EMIT stateChanged();
}

std::shared_ptr<detail::Run> BlocBase::newRun(std::size_t kind) const {
    return std::make_shared<detail::Run>(m_lifeline, kind);
}

void BlocBase::start(std::size_t kind, detail::Job job, std::shared_ptr<detail::Run> run) {
    ++m_lanes[kind]->running;
    detail::drive(run, job(run));
}

void BlocBase::startNewest(std::size_t kind, detail::Job job) {
    Lane& lane = *m_lanes[kind];
    if (lane.newest)
        lane.newest->supersede();
    // Recorded before the handler starts: one that finishes at once clears it again.
    lane.newest = newRun(kind);
    start(kind, std::move(job), lane.newest);
}

// Starts queued runs one at a time; a handler that finishes without suspending returns
// here instead of recursing once per queued event.
void BlocBase::startWaiting(std::size_t kind) {
    Lane& lane = *m_lanes[kind];
    if (lane.startingWaiting)
        return;
    const auto lifeline = m_lifeline;
    lane.startingWaiting = true;
    while (!lifeline->closed && lane.running == 0 && !lane.waiting.empty()) {
        detail::Job job = std::move(lane.waiting.front());
        lane.waiting.pop_front();
        start(kind, std::move(job), newRun(kind));
        if (!lifeline->owner)
            return;
    }
    lane.startingWaiting = false;
}

void BlocBase::fireDebounced(std::size_t kind) {
    Lane& lane = *m_lanes[kind];
    detail::Job job = std::move(lane.debounced);
    lane.debounced = nullptr;
    if (job && !m_lifeline->closed)
        startNewest(kind, std::move(job));
}

void BlocBase::runFinished(std::size_t kind, const detail::Run& run, std::exception_ptr error) {
    Lane& lane = *m_lanes[kind];
    --lane.running;
    if (lane.newest.get() == &run)
        lane.newest.reset();
    const auto lifeline = m_lifeline;
    if (error && !run.isActive()) {
        // Its effect was cancelled, and so is its failure: it must not overwrite newer states.
        qCDebug(lcBloc) << metaObject()->className() << "ignored failure of a cancelled handler:" << describe(error);
    } else if (error) {
        try {
            onError(error);
        } catch (...) {
            qCWarning(lcBloc) << metaObject()->className()
                              << "error hook failed:" << describe(std::current_exception());
        }
        if (!lifeline->owner)
            return;
    }
    if (lane.transformer.mode == Transformer::Mode::Sequential)
        startWaiting(kind);
}

}  // namespace toolkit::bloc
