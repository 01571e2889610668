#include "toolkit/widgets/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QWidget>

namespace toolkit::widgets {

namespace {

// Watches every event of the application until the first paint under its root: only for
// the moments before the first frame, so its cost does not last.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* root, std::function<void()> callback)
        : QObject(root), m_root(root), m_callback(std::move(callback)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType() &&
            isInside(static_cast<QWidget*>(watched))) {
            m_seen = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // After the frame, not inside its painting.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_callback();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool isInside(const QWidget* widget) const { return widget == m_root || m_root->isAncestorOf(widget); }

    QWidget* m_root;
    std::function<void()> m_callback;
    bool m_seen = false;
};

}  // namespace

void afterFirstPaint(QWidget* root, std::function<void()> callback) {
    new FirstPaintWatch(root, std::move(callback));
}

qint64 residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

}  // namespace toolkit::widgets
