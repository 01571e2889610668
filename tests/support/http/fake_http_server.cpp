#include "support/http/fake_http_server.h"

#include "toolkit/json/json.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace kavsar::testing {

namespace {

constexpr QByteArrayView kLineEnd = "\r\n";

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString decodeComponent(const QByteArray& encoded) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
}

enum class ParseResult { NeedMore, Done, Malformed };

// Reads one complete request from the front of `buffer`, removing it from there.
ParseResult parseRequest(QByteArray& buffer, RecordedRequest& out) {
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return buffer.size() > 1 << 20 ? ParseResult::Malformed : ParseResult::NeedMore;

    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    RecordedRequest request;
    request.requestLine = lines.first().trimmed();
    const QList<QByteArray> parts = request.requestLine.split(' ');
    if (parts.size() != 3)
        return ParseResult::Malformed;
    request.method = parts[0];
    request.target = parts[1];
    request.version = parts[2];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return ParseResult::Malformed;
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }

    qsizetype position = headerEnd + 4;
    if (request.header("Transfer-Encoding").toLower().contains("chunked")) {
        for (;;) {
            const qsizetype sizeEnd = buffer.indexOf(kLineEnd, position);
            if (sizeEnd < 0)
                return ParseResult::NeedMore;
            QByteArray sizeText = buffer.mid(position, sizeEnd - position);
            if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0)
                sizeText.truncate(semicolon);
            bool ok = false;
            const qsizetype size = sizeText.trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0)
                return ParseResult::Malformed;
            position = sizeEnd + 2;
            if (size == 0) {
                // Trailers (ignored) up to the empty line.
                for (;;) {
                    const qsizetype trailerEnd = buffer.indexOf(kLineEnd, position);
                    if (trailerEnd < 0)
                        return ParseResult::NeedMore;
                    const bool last = trailerEnd == position;
                    position = trailerEnd + 2;
                    if (last)
                        break;
                }
                break;
            }
            if (buffer.size() < position + size + 2)
                return ParseResult::NeedMore;
            request.body.append(buffer.mid(position, size));
            position += size + 2;
        }
    } else if (const QByteArray length = request.header("Content-Length"); !length.isEmpty()) {
        bool ok = false;
        const qsizetype size = length.toLongLong(&ok);
        if (!ok || size < 0)
            return ParseResult::Malformed;
        if (buffer.size() < position + size)
            return ParseResult::NeedMore;
        request.body = buffer.mid(position, size);
        position += size;
    }
    buffer.remove(0, position);

    const qsizetype question = request.target.indexOf('?');
    request.rawPath = question < 0 ? request.target : request.target.left(question);
    request.rawQuery = question < 0 ? QByteArray() : request.target.mid(question + 1);
    request.path = decodeComponent(request.rawPath);
    if (!request.rawQuery.isEmpty()) {
        for (const QByteArray& item : request.rawQuery.split('&')) {
            const qsizetype eq = item.indexOf('=');
            request.queryItems.append(
                eq < 0 ? std::pair{decodeComponent(item), QString()}
                       : std::pair{decodeComponent(item.left(eq)), decodeComponent(item.mid(eq + 1))});
        }
    }
    out = std::move(request);
    return ParseResult::Done;
}

bool keepsAlive(const RecordedRequest& request) {
    const QByteArray connection = request.header("Connection").toLower();
    if (request.version == "HTTP/1.0")
        return connection.contains("keep-alive");
    return !connection.contains("close");
}

}  // namespace

// --- RecordedRequest -----------------------------------------------------------------------

QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name))
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    for (const auto& header : headers) {
        if (sameName(header.first, name))
            return true;
    }
    return false;
}

QString RecordedRequest::queryValue(const QString& name) const {
    for (const auto& [key, value] : queryItems) {
        if (key == name)
            return value;
    }
    return {};
}

boost::json::value RecordedRequest::json() const {
    return toolkit::json::parse(body);
}

// --- FakeResponse --------------------------------------------------------------------------

FakeResponse FakeResponse::json(int status, const boost::json::value& body) {
    return json(status, toolkit::json::toBytes(body));
}

FakeResponse FakeResponse::json(int status, const QByteArray& jsonText) {
    return text(status, jsonText, "application/json");
}

FakeResponse FakeResponse::text(int status, const QByteArray& body, const QByteArray& contentType) {
    FakeResponse response;
    response.status = status;
    response.body = body;
    response.headers.append({"Content-Type", contentType});
    return response;
}

FakeResponse FakeResponse::empty(int status) {
    FakeResponse response;
    response.status = status;
    return response;
}

FakeResponse FakeResponse::drop() {
    FakeResponse response;
    response.action = Action::Drop;
    return response;
}

FakeResponse FakeResponse::cutHalfWay(FakeResponse whole) {
    whole.headers.append({"Content-Length", QByteArray::number(whole.body.size())});
    whole.body.truncate(whole.body.size() / 2);
    whole.closeAfter = true;
    return whole;
}

FakeResponse FakeResponse::neverAnswer() {
    FakeResponse response;
    response.action = Action::NeverAnswer;
    return response;
}

FakeResponse FakeResponse::endlessStream(const QByteArray& piece, std::chrono::milliseconds interval,
                                         const QByteArray& contentType) {
    FakeResponse response = text(200, piece, contentType);
    response.endless = true;
    response.pieceInterval = interval;
    return response;
}

// --- FakeHttpServer ------------------------------------------------------------------------

struct FakeHttpServer::Connection {
    QPointer<QTcpSocket> socket;
    int index = 0;
    QByteArray buffer;
    bool busy = false;  // an answer is pending (delayed or never coming)
    bool closing = false;
};

FakeHttpServer::FakeHttpServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &FakeHttpServer::accept);
}

FakeHttpServer::~FakeHttpServer() {
    closeAllConnections();
}

bool FakeHttpServer::listen(quint16 port) {
    return m_server->listen(QHostAddress::LocalHost, port);
}

bool FakeHttpServer::listenTls(const QString& certificateFile, const QString& keyFile, quint16 port) {
    QFile certificateText(certificateFile);
    QFile keyText(keyFile);
    if (!certificateText.open(QIODevice::ReadOnly) || !keyText.open(QIODevice::ReadOnly))
        return false;
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certificateText.readAll(), QSsl::Pem);
    const QSslKey key(keyText.readAll(), QSsl::Rsa, QSsl::Pem);
    if (chain.isEmpty() || key.isNull())
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto* server = new QSslServer(this);
    server->setSslConfiguration(configuration);
    // Ready once its handshake is done, which may be long after the TCP connection came.
    connect(server, &QTcpServer::pendingConnectionAvailable, this, &FakeHttpServer::accept);
    delete m_server;
    m_server = server;
    m_tls = true;
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 FakeHttpServer::port() const {
    return m_server->serverPort();
}

QUrl FakeHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(port())
                    .arg(path));
}

void FakeHttpServer::route(const QByteArray& method, Match match, const QString& pattern, Handler handler) {
    Route route{method, match, pattern, {}, std::move(handler)};
    if (match == Match::Regex)
        route.regex = QRegularExpression(QRegularExpression::anchoredPattern(pattern));
    m_routes.append(std::move(route));
}

void FakeHttpServer::route(const QByteArray& method, Match match, const QString& pattern,
                           const FakeResponse& response) {
    route(method, match, pattern, [response](const RecordedRequest&) { return response; });
}

void FakeHttpServer::on(const QByteArray& method, const QString& path, Handler handler) {
    route(method, Match::Exact, path, std::move(handler));
}

void FakeHttpServer::on(const QByteArray& method, const QString& path, const FakeResponse& response) {
    route(method, Match::Exact, path, response);
}

void FakeHttpServer::clearRoutes() {
    m_routes.clear();
}

RecordedRequest FakeHttpServer::lastRequest() const {
    return m_requests.isEmpty() ? RecordedRequest{} : m_requests.last();
}

bool FakeHttpServer::waitForRequests(qsizetype count, std::chrono::milliseconds timeout) {
    QElapsedTimer clock;
    clock.start();
    while (m_requests.size() < count) {
        const qint64 left = timeout.count() - clock.elapsed();
        if (left <= 0)
            return false;
        QEventLoop loop;
        QTimer::singleShot(left, &loop, &QEventLoop::quit);
        connect(this, &FakeHttpServer::requestReceived, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void FakeHttpServer::closeAllConnections() {
    const auto connections = m_connections;
    m_connections.clear();
    for (const auto& connection : connections) {
        if (connection->socket) {
            connection->socket->abort();
            connection->socket->deleteLater();
        }
    }
}

void FakeHttpServer::accept() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        connection->index = m_connectionCount++;
        m_connections.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (const auto connection = m_connections.value(socket))
                readFrom(connection);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
        if (socket->bytesAvailable() > 0)
            readFrom(connection);
    }
}

void FakeHttpServer::forget(QTcpSocket* socket) {
    if (m_connections.remove(socket))
        socket->deleteLater();
}

void FakeHttpServer::readFrom(const std::shared_ptr<Connection>& connection) {
    connection->buffer.append(connection->socket->readAll());
    process(connection);
}

// Holds its own reference: answering may drop the connection from the table.
void FakeHttpServer::process(std::shared_ptr<Connection> held) {
    Connection& connection = *held;
    while (!connection.busy && !connection.closing && connection.socket) {
        RecordedRequest request;
        const ParseResult result = parseRequest(connection.buffer, request);
        if (result == ParseResult::NeedMore)
            return;
        if (result == ParseResult::Malformed) {
            connection.closing = true;
            connection.socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            connection.socket->disconnectFromHost();
            return;
        }
        request.connectionIndex = connection.index;
        m_requests.append(request);
        Q_EMIT requestReceived(request);

        FakeResponse response = answerFor(request);
        if (m_answerFilter)
            response = m_answerFilter(request, std::move(response));
        if (m_holding) {
            connection.busy = true;
            m_held.append({held, std::move(request), std::move(response)});
            return;
        }
        if (!deliver(held, request, response))
            return;
    }
}

// True when the answer went out now and the connection may take its next request.
bool FakeHttpServer::deliver(const std::shared_ptr<Connection>& shared, const RecordedRequest& request,
                             const FakeResponse& response) {
    Connection& connection = *shared;
    if (response.action == FakeResponse::Action::NeverAnswer) {
        connection.busy = true;
        return false;
    }
    if (response.delay.count() <= 0) {
        respond(connection, request, response);
        return true;
    }
    connection.busy = true;
    const std::weak_ptr<Connection> weak = shared;
    QTimer::singleShot(response.delay, connection.socket, [this, weak, request, response] {
        const auto pending = weak.lock();
        if (!pending || !pending->socket)
            return;
        pending->busy = false;
        respond(*pending, request, response);
        process(pending);
    });
    return false;
}

void FakeHttpServer::releaseHeldAnswers() {
    const QList<HeldAnswer> held = std::exchange(m_held, {});
    for (const HeldAnswer& answer : held) {
        const auto pending = answer.connection.lock();
        if (!pending || !pending->socket)
            continue;
        pending->busy = false;
        if (deliver(pending, answer.request, answer.response))
            process(pending);
    }
}

FakeResponse FakeHttpServer::answerFor(const RecordedRequest& request) const {
    const QString path = QString::fromLatin1(request.rawPath);
    for (auto it = m_routes.crbegin(); it != m_routes.crend(); ++it) {
        if (it->method != "*" && it->method != request.method)
            continue;
        bool matches = false;
        switch (it->match) {
        case Match::Exact:
            matches = path == it->pattern;
            break;
        case Match::Prefix:
            matches = path.startsWith(it->pattern);
            break;
        case Match::Regex:
            matches = it->regex.match(path).hasMatch();
            break;
        }
        if (matches)
            return it->handler(request);
    }
    boost::json::object body;
    toolkit::json::put(body, "message", QStringLiteral("no route"));
    toolkit::json::put(body, "method", QString::fromLatin1(request.method));
    toolkit::json::put(body, "path", path);
    return FakeResponse::json(404, body);
}

void FakeHttpServer::respond(Connection& connection, const RecordedRequest& request, const FakeResponse& response) {
    QTcpSocket* socket = connection.socket;
    if (response.action == FakeResponse::Action::Drop) {
        connection.closing = true;
        socket->abort();
        forget(socket);
        return;
    }
    const bool keepAlive = keepsAlive(request) && !response.closeAfter;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      (response.reason.isEmpty() ? reasonPhrase(response.status) : response.reason) +
                      kLineEnd.toByteArray();
    bool hasLength = false;
    for (const auto& [name, value] : response.headers) {
        hasLength = hasLength || sameName(name, "Content-Length") || sameName(name, "Transfer-Encoding");
        head += name + ": " + value + kLineEnd.toByteArray();
    }
    if (!hasLength && response.endless)
        head += "Transfer-Encoding: chunked\r\n";
    else if (!hasLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + kLineEnd.toByteArray();
    head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += kLineEnd.toByteArray();
    const bool streamed = response.endless || response.pieceSize > 0 || response.closeDelay.count() > 0;
    if (streamed && request.method != "HEAD") {
        socket->write(head);
        stream(connection, response, keepAlive);
        return;
    }
    socket->write(head + (request.method == "HEAD" ? QByteArray() : response.body));
    if (!keepAlive) {
        connection.closing = true;
        socket->disconnectFromHost();
    }
}

// Writes the body piece by piece on a timer; the connection takes no other request meanwhile.
void FakeHttpServer::stream(Connection& connection, const FakeResponse& response, bool keepAlive) {
    connection.busy = true;
    QTcpSocket* socket = connection.socket;
    const std::weak_ptr<Connection> weak = m_connections.value(socket);
    auto* timer = new QTimer(socket);
    const qsizetype pieceSize = response.pieceSize > 0 ? response.pieceSize : response.body.size();
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [this, weak, timer, response, keepAlive, pieceSize, sent] {
        const auto pending = weak.lock();
        if (!pending || !pending->socket) {
            timer->stop();
            return;
        }
        QTcpSocket* socket = pending->socket;
        if (response.endless) {
            socket->write(QByteArray::number(response.body.size(), 16) + kLineEnd.toByteArray() + response.body +
                          kLineEnd.toByteArray());
            return;
        }
        socket->write(response.body.mid(*sent, pieceSize));
        *sent += pieceSize;
        if (*sent < response.body.size())
            return;
        timer->stop();
        timer->deleteLater();
        if (keepAlive) {
            pending->busy = false;
            process(pending);
            return;
        }
        pending->closing = true;
        QTimer::singleShot(response.closeDelay, socket, [socket] { socket->disconnectFromHost(); });
    });
    timer->start(response.pieceInterval);
}

}  // namespace kavsar::testing
