#include "toolkit/stomp/stomp_client.h"

#include <QLoggingCategory>

#include <algorithm>

namespace toolkit::stomp {

namespace {

Q_LOGGING_CATEGORY(lcStomp, "kavsar.stomp", QtInfoMsg)

// Headers whose values are credentials and never reach the log.
bool isSecret(QStringView name) {
    return name.compare(u"authorization", Qt::CaseInsensitive) == 0 ||
           name.compare(u"passcode", Qt::CaseInsensitive) == 0 || name.compare(u"cookie", Qt::CaseInsensitive) == 0;
}

QString forLog(const StompHeaders& headers) {
    QStringList parts;
    for (const auto& [name, value] : headers) {
        parts.append(name + u':' + (isSecret(name) ? QStringLiteral("***") : value));
    }
    return parts.join(u", ");
}

QString forLog(const QUrl& url) {
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
}

bool holdsEndOfLine(QByteArrayView bytes) {
    return bytes.contains('\r') || bytes.contains('\n');
}

// A silent peer is given two intervals before the connection counts as lost, so that one
// late heart-beat on a busy network does not cost a reconnect.
constexpr int kHeartBeatTolerance = 2;

}  // namespace

StompClient::StompClient(StompClientOptions options, QObject* parent) : QObject(parent), m_options(std::move(options)) {
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(m_options.connectTimeout);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] { dropConnection(QStringLiteral("connect timed out")); });

    m_reconnectTimer.setSingleShot(true);
    m_reconnectTimer.setInterval(m_options.reconnectDelay);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &StompClient::openSocket);

    m_disconnectTimer.setSingleShot(true);
    m_disconnectTimer.setInterval(m_options.disconnectTimeout);
    connect(&m_disconnectTimer, &QTimer::timeout, this, [this] {
        qCDebug(lcStomp) << "no receipt for DISCONNECT; closing";
        finishDisconnect();
    });

    connect(&m_sendBeat, &QTimer::timeout, this, [this] { writeRaw(QByteArrayLiteral("\n")); });

    m_receiveWatch.setSingleShot(true);
    connect(&m_receiveWatch, &QTimer::timeout, this,
            [this] { dropConnection(QStringLiteral("no heart-beat from the server")); });
}

StompClient::~StompClient() {
    if (m_state == State::Connected) {
        writeFrame({QStringLiteral("DISCONNECT"), {}, {}});
    }
    releaseSocket(true);
}

bool StompClient::activate() {
    if (isActive()) {
        return true;
    }
    try {
        encodeFrame(connectFrame());
    } catch (const StompFrameError& e) {
        qCWarning(lcStomp) << "not connecting:" << e.what();
        return false;
    }
    for (const auto& [name, value] : m_options.handshakeHeaders) {
        if (holdsEndOfLine(name) || holdsEndOfLine(value) || name.contains(':')) {
            qCWarning(lcStomp) << "not connecting: a handshake header holds an end of line";
            return false;
        }
    }
    openSocket();
    return true;
}

void StompClient::deactivate() {
    switch (m_state) {
    case State::Inactive:
    case State::Disconnecting:
        return;
    case State::Connecting:
    case State::Reconnecting:
        m_reconnectTimer.stop();
        releaseSocket(false);
        setState(State::Inactive);
        return;
    case State::Connected:
        m_disconnectReceipt = QStringLiteral("disconnect-") + QString::number(m_nextReceipt++);
        m_sendBeat.stop();
        writeFrame({QStringLiteral("DISCONNECT"), {{QStringLiteral("receipt"), m_disconnectReceipt}}, {}});
        m_disconnectTimer.start();
        setState(State::Disconnecting);
        return;
    }
}

QString StompClient::subscribe(const QString& destination, MessageHandler handler, const StompHeaders& headers) {
    Subscription subscription{QStringLiteral("sub-") + QString::number(m_nextSubscription++), destination, headers,
                              std::move(handler)};
    try {
        encodeFrame(subscribeFrame(subscription));
    } catch (const StompFrameError& e) {
        qCWarning(lcStomp) << "not subscribing:" << e.what();
        return {};
    }
    if (m_state == State::Connected) {
        writeFrame(subscribeFrame(subscription));
    }
    m_subscriptions.append(std::move(subscription));
    return m_subscriptions.last().id;
}

void StompClient::unsubscribe(const QString& id) {
    const auto removed = m_subscriptions.removeIf([&id](const Subscription& s) { return s.id == id; });
    if (removed > 0 && m_state == State::Connected) {
        writeFrame({QStringLiteral("UNSUBSCRIBE"), {{QStringLiteral("id"), id}}, {}});
    }
}

bool StompClient::send(const QString& destination, const QByteArray& body, const StompHeaders& headers) {
    if (m_state != State::Connected) {
        qCDebug(lcStomp) << "not connected; dropping a frame for" << destination;
        return false;
    }
    StompFrame frame{QStringLiteral("SEND"), {{QStringLiteral("destination"), destination}}, body};
    frame.headers.append(headers);
    return writeFrame(frame);
}

void StompClient::setState(State state) {
    if (m_state == state) {
        return;
    }
    m_state = state;
    Q_EMIT stateChanged(state);
}

void StompClient::openSocket() {
    releaseSocket(false);
    m_decoder = StompDecoder(m_options.maxFrameSize);
    m_agreed = {};
    m_socketErrorReported = false;
    m_disconnectReceipt.clear();
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    connect(socket, &QWebSocket::connected, this, &StompClient::onSocketConnected);
    connect(socket, &QWebSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState) {
            onSocketClosed();
        }
    });
    connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) { onData(text.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& bytes) { onData(bytes); });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this](QAbstractSocket::SocketError) { reportSocketError(); });

    QNetworkRequest request(m_options.url);
    QStringList names;
    for (const auto& [name, value] : m_options.handshakeHeaders) {
        request.setRawHeader(name, value);
        names.append(QString::fromUtf8(name));
    }
    qCDebug(lcStomp) << "connecting to" << forLog(m_options.url) << "with handshake headers" << names;
    setState(State::Connecting);
    m_connectTimer.start();
    socket->open(request);
}

void StompClient::onSocketConnected() {
    const StompFrame frame = connectFrame();
    qCDebug(lcStomp) << "CONNECT" << forLog(frame.headers);
    writeFrame(frame);
}

void StompClient::reportSocketError() {
    if (m_socketErrorReported || !m_socket) {
        return;
    }
    m_socketErrorReported = true;
    qCWarning(lcStomp) << "WebSocket error:" << m_socket->errorString();
    Q_EMIT webSocketError(m_socket->errorString());
}

void StompClient::onSocketClosed() {
    // A refused or failed attempt reports its error only after the state change.
    if (m_socket && m_socket->error() != QAbstractSocket::UnknownSocketError) {
        const QPointer<StompClient> self(this);
        reportSocketError();
        if (!self) {
            return;
        }
    }
    const QString reason = m_socket && !m_socket->closeReason().isEmpty() ? m_socket->closeReason()
                           : m_socket                                     ? m_socket->errorString()
                                                                          : QString();
    if (m_state == State::Disconnecting) {
        // Some brokers close the connection instead of sending the receipt.
        const QPointer<StompClient> self(this);
        finishDisconnect();
        if (self) {
            Q_EMIT disconnected();
        }
    } else {
        dropConnection(reason.isEmpty() ? QStringLiteral("connection closed") : reason);
    }
}

void StompClient::onData(QByteArrayView data) {
    if (m_receiveWatch.isActive()) {
        m_receiveWatch.start();
    }
    QList<StompFrame> frames;
    try {
        frames = m_decoder.feed(data);
    } catch (const StompFrameError& e) {
        dropConnection(QStringLiteral("protocol error: ") + QString::fromUtf8(e.what()));
        return;
    }
    // A handler may deactivate, reconnect or delete this client; frames of a socket that
    // is no longer the current one are not delivered.
    const QPointer<StompClient> self(this);
    const QPointer<QWebSocket> socket = m_socket;
    for (const StompFrame& frame : frames) {
        handleFrame(frame);
        if (!self || m_socket != socket || !socket) {
            return;
        }
    }
}

void StompClient::handleFrame(const StompFrame& frame) {
    if (frame.command == u"CONNECTED") {
        if (m_state == State::Connecting) {
            handleConnected(frame);
        }
    } else if (frame.command == u"MESSAGE") {
        if (m_state != State::Connected) {
            return;
        }
        const QString id = frame.header(u"subscription");
        const auto it = std::find_if(m_subscriptions.cbegin(), m_subscriptions.cend(),
                                     [&id](const Subscription& s) { return s.id == id; });
        if (it != m_subscriptions.cend() && it->handler) {
            const MessageHandler handler = it->handler;
            handler(frame);
        }
    } else if (frame.command == u"RECEIPT") {
        if (m_state == State::Disconnecting && frame.header(u"receipt-id") == m_disconnectReceipt) {
            finishDisconnect();
            Q_EMIT disconnected();
        }
    } else if (frame.command == u"ERROR") {
        qCWarning(lcStomp) << "ERROR frame:" << frame.header(u"message");
        const QPointer<StompClient> self(this);
        const bool refused = m_state == State::Connecting;
        Q_EMIT stompError(frame);
        // A refused CONNECT gets no CONNECTED; waiting for the connect time-out would only
        // delay the next attempt.
        if (self && refused && m_state == State::Connecting) {
            dropConnection(QStringLiteral("the server refused the connection: ") + frame.header(u"message"));
        }
    } else {
        qCDebug(lcStomp) << "ignoring a" << frame.command << "frame";
    }
}

void StompClient::handleConnected(const StompFrame& frame) {
    m_connectTimer.stop();
    m_agreed = negotiateHeartBeat(m_options.heartBeat, frame.header(u"heart-beat"));
    if (m_agreed.outgoing.count() > 0) {
        m_sendBeat.setInterval(m_agreed.outgoing);
        m_sendBeat.start();
    }
    if (m_agreed.incoming.count() > 0) {
        m_receiveWatch.setInterval(m_agreed.incoming * kHeartBeatTolerance);
        m_receiveWatch.start();
    }
    for (const Subscription& subscription : std::as_const(m_subscriptions)) {
        writeFrame(subscribeFrame(subscription));
    }
    qCDebug(lcStomp) << "connected; heart-beats" << m_agreed.outgoing.count() << m_agreed.incoming.count();
    const QPointer<StompClient> self(this);
    setState(State::Connected);
    if (self && m_state == State::Connected) {
        Q_EMIT connected(frame);
    }
}

void StompClient::dropConnection(const QString& reason) {
    const State before = m_state;
    releaseSocket(false);
    if (before == State::Disconnecting) {
        finishDisconnect();
        return;
    }
    if (before != State::Connecting && before != State::Connected) {
        return;
    }
    qCInfo(lcStomp) << "connection lost:" << reason << "; reconnecting in" << m_options.reconnectDelay.count() << "ms";
    setState(State::Reconnecting);
    m_reconnectTimer.start();
    Q_EMIT connectionLost(reason);
}

void StompClient::releaseSocket(bool graceful) {
    m_connectTimer.stop();
    m_disconnectTimer.stop();
    m_sendBeat.stop();
    m_receiveWatch.stop();
    if (!m_socket) {
        return;
    }
    QWebSocket* socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    if (graceful && socket->state() == QAbstractSocket::ConnectedState) {
        // Let the closing handshake finish, also when this client is being destroyed; a
        // peer that never answers it is cut off.
        socket->setParent(nullptr);
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(m_options.disconnectTimeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        socket->close();
    } else {
        socket->abort();
        socket->deleteLater();
    }
}

void StompClient::finishDisconnect() {
    releaseSocket(true);
    m_disconnectReceipt.clear();
    setState(State::Inactive);
}

bool StompClient::writeFrame(const StompFrame& frame) {
    QByteArray bytes;
    try {
        bytes = encodeFrame(frame);
    } catch (const StompFrameError& e) {
        qCWarning(lcStomp) << "not sending a" << frame.command << "frame:" << e.what();
        return false;
    }
    writeRaw(bytes);
    return true;
}

void StompClient::writeRaw(const QByteArray& bytes) {
    if (!m_socket) {
        return;
    }
    // Text messages are what STOMP servers expect; a body that is not UTF-8 goes as binary
    // so that no octet is altered.
    if (bytes.isValidUtf8()) {
        m_socket->sendTextMessage(QString::fromUtf8(bytes));
    } else {
        m_socket->sendBinaryMessage(bytes);
    }
    if (m_sendBeat.isActive()) {
        m_sendBeat.start();
    }
}

StompFrame StompClient::connectFrame() const {
    StompFrame frame{QStringLiteral("CONNECT"),
                     {{QStringLiteral("accept-version"), QStringLiteral("1.2")},
                      {QStringLiteral("host"), m_options.url.host()},
                      {QStringLiteral("heart-beat"), heartBeatHeader(m_options.heartBeat)}},
                     {}};
    for (const auto& header : m_options.connectHeaders) {
        if (header.first != u"accept-version" && header.first != u"host" && header.first != u"heart-beat") {
            frame.headers.append(header);
        }
    }
    return frame;
}

StompFrame StompClient::subscribeFrame(const Subscription& subscription) {
    StompFrame frame{
        QStringLiteral("SUBSCRIBE"),
        {{QStringLiteral("id"), subscription.id}, {QStringLiteral("destination"), subscription.destination}},
        {}};
    frame.headers.append(subscription.headers);
    return frame;
}

void retireClient(StompClient* client) {
    if (!client)
        return;
    client->setParent(nullptr);
    if (!client->isActive()) {
        client->deactivate();
        client->deleteLater();
        return;
    }
    QObject::connect(client, &StompClient::stateChanged, client, [client](StompClient::State state) {
        if (state == StompClient::State::Inactive)
            client->deleteLater();
    });
    client->deactivate();
    if (client->state() == StompClient::State::Inactive)
        client->deleteLater();
}

}  // namespace toolkit::stomp
