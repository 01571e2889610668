#include "support/printer/fake_printer.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kavsar::testing {

FakePrinter::FakePrinter(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &FakePrinter::accept);
    m_server.listen(QHostAddress::LocalHost, 0);
    m_clock.start();
}

void FakePrinter::accept() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        const qsizetype index = m_connections.size();
        m_connections.append(ReceivedConnection{{}, m_clock.elapsed(), false, false});
        socket->setParent(this);
        const qsizetype limit = m_resetAfter;
        // Qt then takes no more from the kernel than the limit, so the rest stays unread there.
        if (limit > 0)
            socket->setReadBufferSize(limit);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, index, limit] { take(socket, index, limit); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, index, limit] {
            if (!take(socket, index, limit))
                return;
            m_connections[index].closed = true;
            // A socket's reads come in blocks larger than a receipt: a day's jobs would hold
            // their blocks' unused room.
            m_connections[index].bytes.squeeze();
            socket->deleteLater();
            Q_EMIT connectionClosed();
        });
    }
}

bool FakePrinter::take(QTcpSocket* socket, qsizetype index, qsizetype limit) {
    QByteArray& bytes = m_connections[index].bytes;
    if (limit <= 0) {
        bytes += socket->readAll();
        return true;
    }
    bytes += socket->read(limit - bytes.size());
    if (bytes.size() < limit)
        return true;
    cut(socket, index);
    return false;
}

void FakePrinter::cut(QTcpSocket* socket, qsizetype index) {
    // A zero linger makes the close a reset even when nothing is left unread.
    const linger abortive{1, 0};
    ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    m_connections[index].reset = true;
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

int FakePrinter::closedCount() const {
    int count = 0;
    for (const ReceivedConnection& connection : m_connections)
        count += connection.closed ? 1 : 0;
    return count;
}

QByteArray FakePrinter::allBytes() const {
    QByteArray bytes;
    for (const ReceivedConnection& connection : m_connections)
        bytes += connection.bytes;
    return bytes;
}

QList<QByteArray> FakePrinter::bytesByConnection() const {
    QList<QByteArray> parts;
    for (const ReceivedConnection& connection : m_connections)
        parts.append(connection.bytes);
    return parts;
}

bool FakePrinter::waitForClosed(int count, std::chrono::milliseconds timeout) {
    if (closedCount() >= count)
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &FakePrinter::connectionClosed, &loop, [this, count, &loop] {
        if (closedCount() >= count)
            loop.quit();
    });
    timer.start(timeout);
    loop.exec();
    return closedCount() >= count;
}

StalledListener::StalledListener() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_fd, 0) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    // Nobody accepts: fill the queue until a connection no longer completes.
    for (int attempt = 0; attempt < 16 && !m_stalled; ++attempt) {
        auto* filler = new QTcpSocket;
        m_fillers.append(filler);
        filler->connectToHost(QHostAddress::LocalHost, m_port);
        m_stalled = !filler->waitForConnected(300);
    }
}

StalledListener::~StalledListener() {
    qDeleteAll(m_fillers);
    if (m_fd >= 0)
        ::close(m_fd);
}

}  // namespace kavsar::testing
