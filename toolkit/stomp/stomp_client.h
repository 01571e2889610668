#pragma once

// A STOMP 1.2 client over one WebSocket at a time.
//
// Once activated the client keeps a connection up by itself: a connection that fails,
// times out, is closed by the server or goes silent past the agreed heart-beat is
// followed by a new attempt after the reconnect delay, until deactivate(). Subscriptions
// belong to the client, not to one connection: they may be made before the first
// connection and are sent again, under the same ids, on every new connection, so an
// owner subscribes once and never on each `connected`. Sends are fire-and-forget; while
// no connection is up they are dropped and reported as not sent. An ERROR frame before
// CONNECTED is the server's refusal: the attempt ends at once and the next follows after
// the reconnect delay.
//
// Credentials given as headers are never written to the log.

#include "toolkit/stomp/stomp_frame.h"

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <chrono>
#include <functional>

namespace toolkit::stomp {

struct StompClientOptions {
    // ws:// or wss:// address of the endpoint.
    QUrl url;
    // Headers of the WebSocket opening handshake (e.g. "Authorization").
    QList<std::pair<QByteArray, QByteArray>> handshakeHeaders;
    // Headers of the STOMP CONNECT frame (e.g. "Authorization"). The client writes
    // accept-version, host (the url's host) and heart-beat (from `heartBeat`) itself and
    // skips those names here.
    StompHeaders connectHeaders;
    std::chrono::milliseconds reconnectDelay{5000};
    // What this client offers to send and wants to receive.
    HeartBeat heartBeat{std::chrono::milliseconds{10000}, std::chrono::milliseconds{10000}};
    // From opening the WebSocket to the server's CONNECTED frame.
    std::chrono::milliseconds connectTimeout{30000};
    // How long deactivate() waits for the server's receipt of DISCONNECT before closing.
    std::chrono::milliseconds disconnectTimeout{2000};
    // A received frame larger than this drops the connection.
    qsizetype maxFrameSize = StompDecoder::kDefaultMaxFrameSize;
};

class StompClient : public QObject {
    Q_OBJECT

public:
    enum class State {
        Inactive,      // never activated, or deactivated
        Connecting,    // WebSocket opening or CONNECT sent
        Connected,     // CONNECTED received
        Reconnecting,  // waiting out the reconnect delay
        Disconnecting  // DISCONNECT sent, waiting for its receipt
    };
    Q_ENUM(State)

    using MessageHandler = std::function<void(const StompFrame& message)>;

    explicit StompClient(StompClientOptions options, QObject* parent = nullptr);
    // Dropping a connected client sends DISCONNECT without waiting for its receipt.
    ~StompClient() override;

    // Starts connecting. Returns false, and stays inactive, when a configured header
    // cannot be written without injecting another (it holds an end of line).
    bool activate();
    // Ends the connection (DISCONNECT with a receipt, waited for briefly) and stops
    // reconnecting. Safe to call in any state, also more than once.
    void deactivate();

    State state() const { return m_state; }
    // Activated and not yet deactivated, connected or not.
    bool isActive() const { return m_state != State::Inactive && m_state != State::Disconnecting; }
    bool isConnected() const { return m_state == State::Connected; }
    // The heart-beat intervals agreed for the current connection.
    HeartBeat negotiatedHeartBeat() const { return m_agreed; }

    // Registers a subscription and returns its id; the handler receives every MESSAGE of
    // it. Sent at once when connected, and on every later connection. A destination or
    // header that no frame can carry (NUL, text that is not valid UTF-16) registers nothing
    // and gives an empty id.
    QString subscribe(const QString& destination, MessageHandler handler, const StompHeaders& headers = {});
    // Ends a subscription; unknown ids are ignored.
    void unsubscribe(const QString& id);
    // Sends one frame to `destination`; false when no connection is up or the frame cannot
    // be written (nothing is sent).
    bool send(const QString& destination, const QByteArray& body, const StompHeaders& headers = {});

Q_SIGNALS:
    void stateChanged(toolkit::stomp::StompClient::State state);
    // The server accepted a connection (the first or a later one).
    void connected(const toolkit::stomp::StompFrame& connectedFrame);
    // An attempt or a connection ended while active; a new attempt follows after the delay.
    void connectionLost(const QString& reason);
    // The DISCONNECT of deactivate() was confirmed: by the server's receipt, or by the
    // server closing the connection (as some brokers do instead of a receipt).
    void disconnected();
    void stompError(const toolkit::stomp::StompFrame& errorFrame);
    void webSocketError(const QString& text);

private:
    struct Subscription {
        QString id;
        QString destination;
        StompHeaders headers;
        MessageHandler handler;
    };

    void setState(State state);
    void openSocket();
    void onSocketConnected();
    void onSocketClosed();
    void reportSocketError();
    void onData(QByteArrayView data);
    void handleFrame(const StompFrame& frame);
    void handleConnected(const StompFrame& frame);
    void dropConnection(const QString& reason);
    void releaseSocket(bool graceful);
    void finishDisconnect();
    void scheduleReconnect();
    bool writeFrame(const StompFrame& frame);
    void writeRaw(const QByteArray& bytes);
    StompFrame connectFrame() const;
    static StompFrame subscribeFrame(const Subscription& subscription);

    StompClientOptions m_options;
    State m_state = State::Inactive;
    QPointer<QWebSocket> m_socket;
    StompDecoder m_decoder;
    HeartBeat m_agreed;
    bool m_socketErrorReported = false;
    QList<Subscription> m_subscriptions;
    quint64 m_nextSubscription = 0;
    quint64 m_nextReceipt = 0;
    QString m_disconnectReceipt;
    QTimer m_connectTimer;
    QTimer m_reconnectTimer;
    QTimer m_disconnectTimer;
    QTimer m_sendBeat;
    QTimer m_receiveWatch;
};

// Deactivates a client its owner is done with and lets it go: taken from its parent, it waits
// briefly for the server's receipt of DISCONNECT and then deletes itself (at once when it is
// not active). For an owner that is about to be destroyed.
void retireClient(StompClient* client);

}  // namespace toolkit::stomp
