#include "core/network/identity/loopback_redirect.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <coroutine>
#include <memory>

namespace kavsar {

namespace {

// A request larger than this is no sign-in answer: the connection is closed.
constexpr qsizetype kMaxRequest = 64 * 1024;

QList<std::pair<QString, QString>> decodedItems(const QByteArray& encoded) {
    QByteArray text = encoded;
    text.replace('+', ' ');
    QList<std::pair<QString, QString>> items;
    for (const QByteArray& part : text.split('&')) {
        if (part.isEmpty()) {
            continue;
        }
        const qsizetype eq = part.indexOf('=');
        const QByteArray name = eq < 0 ? part : part.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        items.append({QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return items;
}

// The request in `buffer` once it is complete: head and body by Content-Length.
std::optional<LoopbackCallback> parseRequest(const QByteArray& buffer) {
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return std::nullopt;
    }
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.toLower().startsWith("content-length:")) {
            length = line.mid(15).trimmed().toLongLong();
        }
    }
    const QByteArray body = buffer.mid(headEnd + 4);
    if (body.size() < length) {
        return std::nullopt;
    }
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    LoopbackCallback callback;
    callback.path = QString::fromUtf8(QByteArray::fromPercentEncoding(question < 0 ? target : target.left(question)));
    if (question >= 0) {
        callback.values = decodedItems(target.mid(question + 1));
    }
    if (requestLine.value(0) == "POST") {
        callback.values.append(decodedItems(body.left(length)));
    }
    return callback;
}

}  // namespace

LoopbackRedirect::LoopbackRedirect(Responder responder, QObject* parent)
    : LoopbackListener(parent), m_responder(std::move(responder)), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackRedirect::accept);
}

LoopbackRedirect::~LoopbackRedirect() {
    Q_EMIT closing();
}

bool LoopbackRedirect::listen() {
    return m_server->isListening() || m_server->listen(QHostAddress::LocalHost, 0);
}

QUrl LoopbackRedirect::address(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path));
}

void LoopbackRedirect::accept() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    }
}

void LoopbackRedirect::readFrom(QTcpSocket* socket) {
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    if (buffer.size() > kMaxRequest) {
        socket->abort();
        return;
    }
    const std::optional<LoopbackCallback> callback = parseRequest(buffer);
    if (!callback) {
        socket->setProperty("buffer", buffer);
        return;
    }
    const QByteArray page = m_responder ? m_responder(*callback) : QByteArray();
    const QByteArray answer = QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n") +
                              QByteArrayLiteral("Cache-Control: no-store\r\nConnection: close\r\nContent-Length: ") +
                              QByteArray::number(page.size()) + QByteArrayLiteral("\r\n\r\n") + page;
    socket->write(answer);
    socket->disconnectFromHost();
    m_arrived.append(*callback);
    Q_EMIT received(*callback);
}

QCoro::Task<std::optional<LoopbackCallback>> LoopbackRedirect::next(std::chrono::milliseconds timeout) {
    struct Waiter {
        std::optional<LoopbackCallback> result;
        std::coroutine_handle<> handle;
        bool done = false;
        QList<QMetaObject::Connection> connections;
        std::unique_ptr<QTimer> timer;

        void finish(std::optional<LoopbackCallback> callback) {
            if (done) {
                return;
            }
            done = true;
            result = std::move(callback);
            for (const QMetaObject::Connection& connection : connections) {
                QObject::disconnect(connection);
            }
            if (handle) {
                handle.resume();
            }
        }
    };
    struct Awaiter {
        std::shared_ptr<Waiter> waiter;
        bool await_ready() const noexcept { return waiter->done; }
        void await_suspend(std::coroutine_handle<> handle) { waiter->handle = handle; }
        std::optional<LoopbackCallback> await_resume() const { return waiter->result; }
    };
    if (!m_arrived.isEmpty()) {
        co_return m_arrived.takeFirst();
    }
    QPointer<LoopbackRedirect> self(this);
    auto waiter = std::make_shared<Waiter>();
    waiter->timer = std::make_unique<QTimer>();
    waiter->timer->setSingleShot(true);
    waiter->connections.append(connect(this, &LoopbackRedirect::received, waiter->timer.get(),
                                       [waiter](const LoopbackCallback& callback) { waiter->finish(callback); }));
    waiter->connections.append(
        connect(this, &LoopbackRedirect::closing, waiter->timer.get(), [waiter] { waiter->finish(std::nullopt); }));
    waiter->connections.append(connect(waiter->timer.get(), &QTimer::timeout, waiter->timer.get(),
                                       [waiter] { waiter->finish(std::nullopt); }));
    waiter->timer->start(timeout);
    Awaiter awaiter{waiter};
    std::optional<LoopbackCallback> result = co_await awaiter;
    if (result && self && !self->m_arrived.isEmpty()) {
        self->m_arrived.removeFirst();
    }
    co_return result;
}

}  // namespace kavsar
