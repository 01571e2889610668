#include "tests/support/stomp/fake_stomp_server.h"

#include <QHostAddress>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <stdexcept>

using toolkit::stomp::HeartBeat;
using toolkit::stomp::StompDecoder;
using toolkit::stomp::StompFrame;
using toolkit::stomp::StompFrameError;
using toolkit::stomp::StompHeaders;

namespace testsupport {

struct FakeStompServer::Peer {
    QWebSocket* socket = nullptr;
    StompDecoder decoder;
    bool connected = false;
    // subscription id -> destination
    QList<std::pair<QString, QString>> subscriptions;
    QTimer beat;
};

FakeStompServer::FakeStompServer(QObject* parent)
    : QObject(parent),
      m_server(new QWebSocketServer(QStringLiteral("fake-stomp"), QWebSocketServer::NonSecureMode, this)) {
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("fake STOMP server cannot listen on 127.0.0.1");
    }
    connect(m_server, &QWebSocketServer::newConnection, this, &FakeStompServer::onNewConnection);
}

FakeStompServer::~FakeStompServer() {
    for (const auto& peer : m_peers) {
        peer->socket->disconnect(this);
    }
}

QUrl FakeStompServer::url() const {
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_server->serverPort()));
}

void FakeStompServer::setHeartBeat(int sendsMs, int wantsMs) {
    m_heartBeat = QString::number(sendsMs) + u',' + QString::number(wantsMs);
}

void FakeStompServer::setRejectConnect(const QString& message) {
    m_rejectMessage = message;
}

void FakeStompServer::setRejectLeavesOpen(bool leavesOpen) {
    m_rejectLeavesOpen = leavesOpen;
}

void FakeStompServer::setSendReceipts(bool send) {
    m_sendReceipts = send;
}

void FakeStompServer::setCloseOnDisconnect(bool close) {
    m_closeOnDisconnect = close;
}

void FakeStompServer::setSilent(bool silent) {
    m_silent = silent;
}

QList<StompFrame> FakeStompServer::frames(const QString& command) const {
    QList<StompFrame> out;
    std::copy_if(m_frames.begin(), m_frames.end(), std::back_inserter(out),
                 [&command](const StompFrame& f) { return f.command == command; });
    return out;
}

int FakeStompServer::pushMessage(const QString& destination, const QByteArray& body, const StompHeaders& headers) {
    int delivered = 0;
    for (const auto& peer : m_peers) {
        for (const auto& [id, subscribed] : peer->subscriptions) {
            if (subscribed != destination) {
                continue;
            }
            StompFrame frame{QStringLiteral("MESSAGE"),
                             {{QStringLiteral("destination"), destination},
                              {QStringLiteral("message-id"), QString::number(m_nextMessageId++)},
                              {QStringLiteral("subscription"), id}},
                             body};
            frame.headers.append(headers);
            write(peer.get(), frame);
            ++delivered;
        }
    }
    return delivered;
}

void FakeStompServer::sendError(const QString& message, const QByteArray& body) {
    for (const auto& peer : m_peers) {
        if (peer->connected) {
            write(peer.get(), {QStringLiteral("ERROR"), {{QStringLiteral("message"), message}}, body});
        }
    }
}

void FakeStompServer::sendRaw(const QList<QByteArray>& messages) {
    for (const auto& peer : m_peers) {
        for (const QByteArray& message : messages) {
            peer->socket->sendTextMessage(QString::fromUtf8(message));
        }
    }
}

void FakeStompServer::dropAll() {
    // abort() reports the disconnection at once, which removes the peer from the list.
    std::vector<QWebSocket*> sockets;
    for (const auto& peer : m_peers) {
        sockets.push_back(peer->socket);
    }
    for (QWebSocket* socket : sockets) {
        socket->abort();
    }
}

void FakeStompServer::onNewConnection() {
    while (QWebSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        auto peer = std::make_unique<Peer>();
        Peer* raw = peer.get();
        raw->socket = socket;
        connect(&raw->beat, &QTimer::timeout, this, [this, raw] {
            if (!m_silent) {
                raw->socket->sendTextMessage(QStringLiteral("\n"));
            }
        });
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, raw](const QString& text) { onMessage(raw, text.toUtf8()); });
        connect(socket, &QWebSocket::binaryMessageReceived, this,
                [this, raw](const QByteArray& bytes) { onMessage(raw, bytes); });
        connect(socket, &QWebSocket::disconnected, this, [this, raw] { removePeer(raw); });
        m_handshakes.append(socket->request());
        m_peers.push_back(std::move(peer));
        Q_EMIT connectionOpened();
    }
}

void FakeStompServer::onMessage(Peer* peer, const QByteArray& data) {
    if (!data.isEmpty() && std::all_of(data.begin(), data.end(), [](char c) { return c == '\n' || c == '\r'; })) {
        ++m_heartBeats;
        Q_EMIT heartBeatReceived();
        return;
    }
    QList<StompFrame> frames;
    try {
        frames = peer->decoder.feed(data);
    } catch (const StompFrameError&) {
        peer->socket->abort();
        return;
    }
    for (const StompFrame& frame : frames) {
        handleFrame(peer, frame);
        // Closing a peer may have removed it.
        if (std::none_of(m_peers.begin(), m_peers.end(), [peer](const auto& p) { return p.get() == peer; })) {
            return;
        }
    }
}

void FakeStompServer::handleFrame(Peer* peer, const StompFrame& frame) {
    m_frames.append(frame);
    Q_EMIT frameReceived(frame);

    if (frame.command == u"CONNECT" || frame.command == u"STOMP") {
        if (m_silent) {
            return;
        }
        if (!m_rejectMessage.isEmpty()) {
            write(peer,
                  {QStringLiteral("ERROR"), {{QStringLiteral("message"), m_rejectMessage}}, m_rejectMessage.toUtf8()});
            if (!m_rejectLeavesOpen) {
                peer->socket->close(QWebSocketProtocol::CloseCodePolicyViolated, m_rejectMessage);
            }
            return;
        }
        peer->connected = true;
        write(peer, {QStringLiteral("CONNECTED"),
                     {{QStringLiteral("version"), QStringLiteral("1.2")}, {QStringLiteral("heart-beat"), m_heartBeat}},
                     {}});
        const QStringList own = m_heartBeat.split(u',');
        const HeartBeat agreed =
            toolkit::stomp::negotiateHeartBeat({std::chrono::milliseconds{own.value(0).toLongLong()},
                                                std::chrono::milliseconds{own.value(1).toLongLong()}},
                                               frame.header(u"heart-beat"));
        if (agreed.outgoing.count() > 0) {
            peer->beat.start(agreed.outgoing);
        }
    } else if (frame.command == u"SUBSCRIBE") {
        peer->subscriptions.append({frame.header(u"id"), frame.header(u"destination")});
    } else if (frame.command == u"UNSUBSCRIBE") {
        const QString id = frame.header(u"id");
        peer->subscriptions.removeIf([&id](const auto& s) { return s.first == id; });
    }

    if (frame.hasHeader(u"receipt") && m_sendReceipts && !m_silent) {
        write(peer, {QStringLiteral("RECEIPT"), {{QStringLiteral("receipt-id"), frame.header(u"receipt")}}, {}});
    }
    if (frame.command == u"DISCONNECT" && m_closeOnDisconnect) {
        peer->socket->close();
    }
}

void FakeStompServer::removePeer(Peer* peer) {
    const auto it = std::find_if(m_peers.begin(), m_peers.end(), [peer](const auto& p) { return p.get() == peer; });
    if (it == m_peers.end()) {
        return;
    }
    std::unique_ptr<Peer> owned = std::move(*it);
    m_peers.erase(it);
    owned->socket->disconnect(this);
    owned->socket->deleteLater();
    Q_EMIT connectionClosed();
}

void FakeStompServer::write(Peer* peer, const StompFrame& frame) {
    if (m_silent) {
        return;
    }
    peer->socket->sendTextMessage(QString::fromUtf8(toolkit::stomp::encodeFrame(frame)));
}

}  // namespace testsupport
