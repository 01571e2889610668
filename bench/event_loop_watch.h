#pragma once

// The benchmarks' view of the event loop: running it until something holds, and the longest
// it stalled meanwhile.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>

namespace kavsar::bench {

// Runs the event loop until `done` holds or `limit` has passed.
template <typename Done>
void runEventsUntil(Done done, std::chrono::milliseconds limit) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limit.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The longest stall of the event loop between start() and stop(), as a 1 ms timer on the same
// thread sees it; `onTick`, when given, runs at every tick (to note what is shown meanwhile).
class StallWatch {
public:
    explicit StallWatch(std::function<void()> onTick = {}) : m_onTick(std::move(onTick)) {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
            if (m_onTick)
                m_onTick();
        });
    }

    void start() {
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    // The longest stall, in milliseconds.
    double stop() {
        m_timer.stop();
        m_longest = std::max(m_longest, m_clock.nsecsElapsed() - m_last);
        return double(m_longest) / 1e6;
    }

private:
    std::function<void()> m_onTick;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

}  // namespace kavsar::bench
