#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

namespace kavsar {

// Holds back rapid input: only the last action given within the delay runs, once, the delay
// after the last call. Belongs to the page that creates it; destroying it (or dispose)
// cancels what is pending.
class Debouncer {
public:
    explicit Debouncer(std::chrono::milliseconds delay = std::chrono::seconds(1));
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    void run(std::function<void()> action);
    void dispose();

private:
    QTimer m_timer;
    std::function<void()> m_action;
};

}  // namespace kavsar
