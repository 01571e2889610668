#include "core/network/deep_links/local_link_relay.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QVariant>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcLinkRelay, "kavsar.deep_links")

constexpr qsizetype kMaxMessageBytes = 4096;
constexpr char kTaken[] = "ok\n";
constexpr char kRefused[] = "refused\n";

DeepLinkRelay* makeRelay(const QString& serverName, std::function<void(const QString&)> deliver, QObject* parent) {
    return new LocalLinkRelay(serverName, std::move(deliver), parent);
}

struct RegisterLinkRelay {
    RegisterLinkRelay() { registerDeepLinkTransport({&LocalLinkRelay::handOver, &makeRelay}); }
} registerLinkRelay;

}  // namespace

LocalLinkRelay::LocalLinkRelay(QString serverName, std::function<void(const QString&)> deliver, QObject* parent)
    : DeepLinkRelay(parent),
      m_serverName(std::move(serverName)),
      m_deliver(std::move(deliver)),
      m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
            read(socket);
        }
    });
}

bool LocalLinkRelay::listen() {
    if (m_server->listen(m_serverName))
        return true;
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    if (probe.waitForConnected(500)) {
        qCWarning(lcLinkRelay).noquote() << "another program takes the links of" << m_serverName;
        return false;
    }
    QLocalServer::removeServer(m_serverName);
    return m_server->listen(m_serverName);
}

void LocalLinkRelay::read(QLocalSocket* socket) {
    const QByteArray pending = socket->property("pending").toByteArray() + socket->readAll();
    const qsizetype end = pending.indexOf('\n');
    if (end < 0 && pending.size() <= kMaxMessageBytes) {
        socket->setProperty("pending", pending);
        return;
    }
    socket->setProperty("pending", QByteArray());
    const QString text = end < 0 || end > kMaxMessageBytes ? QString() : QString::fromUtf8(pending.left(end));
    if (!isAcceptedDeepLink(text)) {
        qCWarning(lcLinkRelay) << "a text that is not a deep link was refused";
        socket->write(kRefused);
        socket->disconnectFromServer();
        return;
    }
    socket->write(kTaken);
    socket->disconnectFromServer();
    if (m_deliver) {
        const auto deliver = m_deliver;
        deliver(text);
    }
}

bool LocalLinkRelay::handOver(const QString& serverName, const QString& link, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(link.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        const bool more = socket.waitForReadyRead(timeoutMs);
        answer += socket.readAll();
        if (!more)
            break;
    }
    return answer == kTaken;
}

}  // namespace kavsar
