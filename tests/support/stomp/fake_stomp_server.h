#pragma once

// A STOMP 1.2 server over plain WebSocket on 127.0.0.1 (a free port) for tests.
//
// It accepts CONNECT with CONNECTED (or refuses it with ERROR when told to), records
// every frame it receives and every opening handshake, answers "receipt" headers with
// RECEIPT, and sends heart-beats at the interval agreed with each client. A test pushes
// MESSAGE frames to a destination's subscribers, drops every connection, or makes the
// server go silent.

#include "toolkit/stomp/stomp_frame.h"

#include <QNetworkRequest>
#include <QObject>
#include <QUrl>

#include <memory>
#include <vector>

class QWebSocket;
class QWebSocketServer;

namespace testsupport {

class FakeStompServer : public QObject {
    Q_OBJECT

public:
    explicit FakeStompServer(QObject* parent = nullptr);
    ~FakeStompServer() override;

    // ws://127.0.0.1:<port>/ws
    QUrl url() const;

    // The "heart-beat" header of CONNECTED: what the server sends and wants, in ms
    // (default 0,0: no heart-beats).
    void setHeartBeat(int sendsMs, int wantsMs);
    // A non-empty message makes every later CONNECT answered by an ERROR frame with this
    // message header and body, after which the server closes the connection; an empty one
    // accepts connections again.
    void setRejectConnect(const QString& message);
    // Whether a refusing server leaves the connection open after its ERROR frame (default
    // false: it closes it).
    void setRejectLeavesOpen(bool leavesOpen);
    // Whether frames with a "receipt" header get a RECEIPT (default true).
    void setSendReceipts(bool send);
    // Whether the server closes the connection when it receives DISCONNECT (after its
    // receipt, when it sends one), as some brokers do (default false).
    void setCloseOnDisconnect(bool close);
    // A silent server keeps receiving and recording but sends nothing at all: no CONNECTED,
    // heart-beat, receipt or message.
    void setSilent(bool silent);

    // Sends a MESSAGE to every subscription of `destination`; returns how many got it.
    int pushMessage(const QString& destination, const QByteArray& body,
                    const toolkit::stomp::StompHeaders& headers = {});
    // Sends an ERROR frame to every connected client (the connections stay open).
    void sendError(const QString& message, const QByteArray& body);
    // Sends raw WebSocket text messages to every open connection, in order.
    void sendRaw(const QList<QByteArray>& messages);
    // Cuts every connection without a closing handshake.
    void dropAll();

    // Every frame received, in order of arrival, and those of one command.
    QList<toolkit::stomp::StompFrame> frames() const { return m_frames; }
    QList<toolkit::stomp::StompFrame> frames(const QString& command) const;
    // The opening request of every accepted WebSocket, in order (URL and headers).
    QList<QNetworkRequest> handshakes() const { return m_handshakes; }
    int openConnections() const { return static_cast<int>(m_peers.size()); }
    // WebSocket messages from clients that held only end-of-line heart-beats.
    int heartBeatsReceived() const { return m_heartBeats; }

Q_SIGNALS:
    void connectionOpened();
    void connectionClosed();
    void frameReceived(const toolkit::stomp::StompFrame& frame);
    void heartBeatReceived();

private:
    struct Peer;

    void onNewConnection();
    void onMessage(Peer* peer, const QByteArray& data);
    void handleFrame(Peer* peer, const toolkit::stomp::StompFrame& frame);
    void removePeer(Peer* peer);
    void write(Peer* peer, const toolkit::stomp::StompFrame& frame);

    QWebSocketServer* m_server = nullptr;
    std::vector<std::unique_ptr<Peer>> m_peers;
    QList<toolkit::stomp::StompFrame> m_frames;
    QList<QNetworkRequest> m_handshakes;
    QString m_heartBeat = QStringLiteral("0,0");
    QString m_rejectMessage;
    bool m_sendReceipts = true;
    bool m_rejectLeavesOpen = false;
    bool m_closeOnDisconnect = false;
    bool m_silent = false;
    int m_heartBeats = 0;
    quint64 m_nextMessageId = 0;
};

}  // namespace testsupport
