#pragma once

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <boost/json.hpp>

#include <chrono>
#include <functional>
#include <memory>

namespace toolkit::stomp {
class StompClient;
}

namespace kavsar {

class ApiClient;

// Live notifications (and, on the order pages, order updates) of the signed-in user over
// STOMP on a WebSocket. Each page that shows them makes its own service, connects it once
// and disconnects it when it goes away; the service also disconnects when the session
// ends. Only JSON objects are delivered; frames without a body, bodies that are not JSON
// and JSON that is not an object are dropped.
class NotificationSocketService : public QObject {
    Q_OBJECT

public:
    using MessageCallback = std::function<void(const boost::json::object& message)>;

    static constexpr std::chrono::milliseconds kReconnectDelay{5000};
    static constexpr std::chrono::milliseconds kHeartBeat{10000};

    // At the deployment's WebSocket endpoint (the REST base with ws/wss and "/ws").
    explicit NotificationSocketService(ApiClient& apiClient, QObject* parent = nullptr);
    NotificationSocketService(ApiClient& apiClient, QUrl endpoint, QObject* parent = nullptr);
    // Disconnects.
    ~NotificationSocketService() override;

    // Reads the stored token and starts the connection with it (kept for every
    // reconnection); completes once started, not once connected. Without a token nothing
    // is connected or retried. Subscribes "/topic/notifications/" + userId, and
    // "/topic/waitings/" + userId when `onWaiting` is given; the subscriptions are
    // restored on every reconnection. Meant to be called once per service; later calls are
    // ignored.
    QCoro::Task<void> connect(MessageCallback onNotification, QString userId, MessageCallback onWaiting = {});
    // Ends the connection cleanly and stops reconnecting; no callback runs afterwards. Safe
    // at any time, also while connect is still reading the token, and more than once.
    void disconnect();

    const QUrl& endpoint() const { return m_endpoint; }
    // A connection is held (connecting, connected or waiting to reconnect).
    bool isActive() const;

private:
    void start(const QString& accessToken, MessageCallback onNotification, const QString& userId,
               MessageCallback onWaiting);

    ApiClient& m_apiClient;
    QUrl m_endpoint;
    bool m_connectCalled = false;
    // Bumped by disconnect, so a connect still reading the token starts nothing.
    quint64 m_generation = 0;
    toolkit::stomp::StompClient* m_client = nullptr;
    // Cleared by disconnect; message handlers check it before calling back.
    std::shared_ptr<bool> m_live;
    QMetaObject::Connection m_sessionWatch;
};

}  // namespace kavsar
