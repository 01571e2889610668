#include "features/social/common/reload_coalescer.h"

#include <QCoroSignal>
#include <QPointer>

namespace kavsar::social {

ReloadCoalescer::ReloadCoalescer(Run run, QObject* parent) : QObject(parent), m_run(std::move(run)) {}

void ReloadCoalescer::request() {
    if (m_running) {
        m_queued = true;
        return;
    }
    drive();
}

QCoro::Task<void> ReloadCoalescer::requestAndWait() {
    const QPointer<ReloadCoalescer> self(this);
    // A run already going may have read the list before this request: the one after it answers.
    const int answering = m_runs + (m_running ? 2 : 1);
    request();
    while (self && m_runs < answering) {
        auto finishing = qCoro(this, &ReloadCoalescer::runFinished);
        co_await std::move(finishing);
    }
}

QCoro::Task<void> ReloadCoalescer::drive() {
    const QPointer<ReloadCoalescer> self(this);
    m_running = true;
    do {
        m_queued = false;
        auto running = m_run();
        co_await std::move(running);
        if (!self)
            co_return;
        ++m_runs;
        Q_EMIT runFinished();
        if (!self)
            co_return;
    } while (m_queued);
    m_running = false;
    Q_EMIT idle();
}

}  // namespace kavsar::social
