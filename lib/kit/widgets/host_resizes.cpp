#include "kit/widgets/host_resizes.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace kavsar {

namespace {

// A child of the owner, so it goes with it; Qt drops the filter of a deleted object.
class ResizeWatch : public QObject {
public:
    ResizeWatch(QWidget& host, QObject& owner, std::function<void()> run)
        : QObject(&owner), m_host(&host), m_run(std::move(run)) {
        host.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_host && event->type() == QEvent::Resize)
            m_run();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_host;
    std::function<void()> m_run;
};

}  // namespace

void runOnEachResize(QWidget& host, QObject& owner, std::function<void()> run) {
    new ResizeWatch(host, owner, std::move(run));
}

}  // namespace kavsar
