#include "core/network/http/reachability_probe.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace kavsar {

namespace {

// One round of connection attempts. It reports once, queued, so that the awaiting
// coroutine never resumes inside a socket's own signal.
class ProbeRound : public QObject {
    Q_OBJECT

public:
    ProbeRound(const QList<ProbeTarget>& targets, std::chrono::milliseconds timeout) : m_pending(targets.size()) {
        for (const ProbeTarget& target : targets) {
            auto* socket = new QTcpSocket(this);
            connect(socket, &QTcpSocket::connected, this, [this, socket] {
                socket->abort();
                report(true);
            });
            connect(socket, &QTcpSocket::errorOccurred, this, [this] {
                if (--m_pending == 0)
                    report(false);
            });
            socket->connectToHost(target.host, target.port);
        }
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { report(false); });
        m_timer.start(timeout);
        if (targets.isEmpty())
            report(false);
    }

Q_SIGNALS:
    void finished(bool reachable);

private:
    void report(bool reachable) {
        if (m_reported)
            return;
        m_reported = true;
        m_timer.stop();
        for (QTcpSocket* socket : findChildren<QTcpSocket*>())
            socket->abort();
        QMetaObject::invokeMethod(
            this, [this, reachable] { Q_EMIT finished(reachable); }, Qt::QueuedConnection);
    }

    QTimer m_timer;
    qsizetype m_pending;
    bool m_reported = false;
};

}  // namespace

QCoro::Task<bool> connectToAny(QList<ProbeTarget> targets, std::chrono::milliseconds timeout) {
    auto* round = new ProbeRound(targets, timeout);
    const bool reachable = co_await qCoro(round, &ProbeRound::finished);
    round->deleteLater();
    co_return reachable;
}

}  // namespace kavsar

#include "reachability_probe.moc"
