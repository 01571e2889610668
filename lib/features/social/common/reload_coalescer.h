#pragma once

// Reloads asked for in bursts run at most one at a time with at most one more queued: a request
// while one runs only marks the next, and every request made while it runs is answered by that
// one next run. So a thousand live frames cost at most two list requests, not a thousand.

#include <QCoroTask>
#include <QObject>

#include <functional>

namespace kavsar::social {

class ReloadCoalescer : public QObject {
    Q_OBJECT

public:
    using Run = std::function<QCoro::Task<void>()>;

    ReloadCoalescer(Run run, QObject* parent);

    // Starts a run, or marks one to follow the running one.
    void request();
    // As request(), finishing when the run that answers it has finished.
    QCoro::Task<void> requestAndWait();

    bool running() const { return m_running; }
    bool queued() const { return m_queued; }
    int runs() const { return m_runs; }

Q_SIGNALS:
    void idle();
    void runFinished();

private:
    QCoro::Task<void> drive();

    Run m_run;
    bool m_running = false;
    bool m_queued = false;
    int m_runs = 0;
};

}  // namespace kavsar::social
