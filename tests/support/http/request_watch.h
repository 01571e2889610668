#pragma once

// The program's HTTP requests as its network managers see them: a reply is outstanding from
// the moment its manager makes it until it has finished. Replies are seen as they are given
// their manager as parent; the manager's finished signal tells when the last one ended.
// A request's arrival at a server on 127.0.0.1 says nothing of when its answer has been read:
// the managers work on threads of their own, which a loaded machine can leave waiting.

#include <QApplication>
#include <QChildEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>

#include <optional>

namespace kavsar::testing {

class RequestWatch : public QObject {
public:
    explicit RequestWatch(QObject* parent = nullptr) : QObject(parent) {
        m_clock.start();
        qApp->installEventFilter(this);
    }
    // Given the application as parent it goes with it, when there is no application left to
    // take the filter off (Qt drops a deleted filter itself).
    ~RequestWatch() override {
        if (QCoreApplication::instance())
            qApp->removeEventFilter(this);
    }

    // Replies made and not finished yet (read between turns of the event loop, when every
    // reply made is whole).
    int outstanding() const {
        int count = 0;
        for (QObject* child : m_children) {
            if (auto* reply = qobject_cast<QNetworkReply*>(child); reply && reply->isRunning())
                ++count;
        }
        return count;
    }
    // When a reply last finished, in nanoseconds of this watch's clock.
    std::optional<qint64> lastFinished() const { return m_lastFinished; }
    qint64 nowNs() const { return m_clock.nsecsElapsed(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            if (auto* manager = qobject_cast<QNetworkAccessManager*>(watched)) {
                if (!m_managers.contains(manager)) {
                    m_managers.insert(manager);
                    connect(manager, &QNetworkAccessManager::finished, this,
                            [this] { m_lastFinished = m_clock.nsecsElapsed(); });
                    connect(manager, &QObject::destroyed, this, [this](QObject* gone) { m_managers.remove(gone); });
                }
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (!m_children.contains(child)) {
                    m_children.insert(child);
                    connect(child, &QObject::destroyed, this, [this](QObject* gone) { m_children.remove(gone); });
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer m_clock;
    QSet<QObject*> m_managers;
    QSet<QObject*> m_children;
    std::optional<qint64> m_lastFinished;
};

}  // namespace kavsar::testing
