#include "kit/widgets/first_shown.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace kavsar {

namespace {

// Lives with the widget it watches and goes after its one run.
class FirstShowWatch : public QObject {
public:
    FirstShowWatch(QWidget& widget, std::function<void()> run) : QObject(&widget), m_run(std::move(run)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != QEvent::Show || !m_run)
            return QObject::eventFilter(watched, event);
        watched->removeEventFilter(this);
        deleteLater();
        // Taken out first: what it runs may show the widget again.
        const std::function<void()> run = std::exchange(m_run, nullptr);
        run();
        return false;
    }

private:
    std::function<void()> m_run;
};

}  // namespace

void runWhenFirstShown(QWidget& widget, std::function<void()> run) {
    new FirstShowWatch(widget, std::move(run));
}

}  // namespace kavsar
