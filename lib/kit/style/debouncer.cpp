#include "kit/style/debouncer.h"

namespace kavsar {

Debouncer::Debouncer(std::chrono::milliseconds delay) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        // Taken out first: the action may schedule the next one.
        const std::function<void()> action = std::exchange(m_action, nullptr);
        if (action)
            action();
    });
}

void Debouncer::run(std::function<void()> action) {
    m_timer.stop();
    m_action = std::move(action);
    m_timer.start();
}

void Debouncer::dispose() {
    m_timer.stop();
    m_action = nullptr;
}

}  // namespace kavsar
