#include "api_client/src/network_info/network_info.h"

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

ReachabilityChecker::ReachabilityChecker(QList<ProbeTarget> targets, std::chrono::milliseconds timeout)
    : m_targets(std::move(targets)), m_timeout(timeout) {}

std::shared_ptr<ReachabilityChecker> ReachabilityChecker::shared() {
    static const std::shared_ptr<ReachabilityChecker> checker =
        std::make_shared<ReachabilityChecker>(DeploymentConfig::current().probeTargets);
    return checker;
}

QCoro::Task<bool> ReachabilityChecker::hasConnection() const {
    auto* round = new ProbeRound(m_targets, m_timeout);
    const bool reachable = co_await qCoro(round, &ProbeRound::finished);
    round->deleteLater();
    co_return reachable;
}

NetworkInfoImpl::NetworkInfoImpl(std::shared_ptr<ReachabilityChecker> checker) : m_checker(std::move(checker)) {}

QCoro::Task<bool> NetworkInfoImpl::isConnected() const {
    co_return co_await m_checker->hasConnection();
}

}  // namespace kavsar

#include "network_info.moc"
