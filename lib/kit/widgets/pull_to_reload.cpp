#include "kit/widgets/pull_to_reload.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace kavsar {

namespace {

class PullWatcher : public QObject {
public:
    PullWatcher(QScrollArea& scroll, int distance, std::function<void()> reload)
        : QObject(scroll.viewport()), m_scroll(scroll), m_distance(distance), m_reload(std::move(reload)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        const int up = static_cast<QWheelEvent*>(event)->angleDelta().y();
        const QScrollBar* bar = m_scroll.verticalScrollBar();
        m_pulled = up > 0 && bar->value() <= bar->minimum() ? m_pulled + up : 0;
        if (m_pulled < m_distance)
            return false;
        m_pulled = 0;
        m_reload();
        return true;
    }

private:
    // Outlives the watcher, which its viewport holds.
    const QScrollArea& m_scroll;
    const int m_distance;
    const std::function<void()> m_reload;
    int m_pulled = 0;
};

}  // namespace

void reloadWhenPulledDown(QScrollArea& scroll, int distance, std::function<void()> reload) {
    scroll.viewport()->installEventFilter(new PullWatcher(scroll, distance, std::move(reload)));
}

}  // namespace kavsar
