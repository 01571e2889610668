#include "shell/notifications/notification_socket_service.h"

#include "core/api_client/api_client.h"
#include "core/config/deployment_config.h"
#include "core/network/stomp/frame_json_object.h"
#include "toolkit/stomp/stomp_client.h"

#include <QLoggingCategory>
#include <QPointer>

#include <utility>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcSocket, "kavsar.notifications.socket")

using toolkit::stomp::StompClient;
using toolkit::stomp::StompFrame;

StompClient::MessageHandler deliverTo(std::shared_ptr<bool> live, NotificationSocketService::MessageCallback callback,
                                      const char* topic) {
    return [live = std::move(live), callback = std::move(callback), topic](const StompFrame& frame) {
        if (!*live)
            return;
        if (std::optional<boost::json::object> object = frameJsonObject(frame, topic))
            callback(*object);
    };
}

}  // namespace

NotificationSocketService::NotificationSocketService(ApiClient& apiClient, QObject* parent)
    : NotificationSocketService(apiClient, DeploymentConfig::current().webSocketEndpoint, parent) {}

NotificationSocketService::NotificationSocketService(ApiClient& apiClient, QUrl endpoint, QObject* parent)
    : QObject(parent), m_apiClient(apiClient), m_endpoint(std::move(endpoint)) {}

NotificationSocketService::~NotificationSocketService() {
    disconnect();
}

bool NotificationSocketService::isActive() const {
    return m_client && m_client->isActive();
}

QCoro::Task<void> NotificationSocketService::connect(MessageCallback onNotification, QString userId,
                                                     MessageCallback onWaiting) {
    if (m_connectCalled) {
        qCWarning(lcSocket) << "connect called again on the same service; ignored";
        co_return;
    }
    m_connectCalled = true;
    const QPointer<NotificationSocketService> self(this);
    const quint64 generation = m_generation;

    std::optional<AccessToken> token;
    try {
        token = co_await m_apiClient.currentToken();
    } catch (const std::exception& error) {
        qCWarning(lcSocket) << "❌ Token o'qib bo'lmadi:" << error.what();
    }
    if (!self || generation != m_generation)
        co_return;
    if (!token || token->accessToken.isEmpty()) {
        qCWarning(lcSocket).noquote() << "❌ Token mavjud emas";
        co_return;
    }
    start(token->accessToken, std::move(onNotification), userId, std::move(onWaiting));
}

void NotificationSocketService::start(const QString& accessToken, MessageCallback onNotification, const QString& userId,
                                      MessageCallback onWaiting) {
    const QByteArray bearer = "Bearer " + accessToken.toUtf8();
    toolkit::stomp::StompClientOptions options;
    options.url = m_endpoint;
    options.handshakeHeaders = {{"Authorization", bearer}};
    options.connectHeaders = {{QStringLiteral("Authorization"), QString::fromUtf8(bearer)}};
    options.reconnectDelay = kReconnectDelay;
    options.heartBeat = {kHeartBeat, kHeartBeat};

    auto* client = new StompClient(std::move(options), this);
    m_live = std::make_shared<bool>(true);
    QObject::connect(client, &StompClient::connected, client,
                     [] { qCInfo(lcSocket).noquote() << "✅ WebSocket ulandi"; });
    QObject::connect(client, &StompClient::stompError, client, [](const StompFrame& frame) {
        qCWarning(lcSocket).noquote() << "❌ STOMP xato: " + QString::fromUtf8(frame.body);
    });
    QObject::connect(client, &StompClient::webSocketError, client,
                     [](const QString& text) { qCWarning(lcSocket).noquote() << "❌ WebSocket xato: " + text; });

    // The client keeps its subscriptions across reconnections, so they are made once here.
    client->subscribe(QStringLiteral("/topic/notifications/") + userId,
                      deliverTo(m_live, std::move(onNotification), "notification"));
    if (onWaiting)
        client->subscribe(QStringLiteral("/topic/waitings/") + userId,
                          deliverTo(m_live, std::move(onWaiting), "waiting"));

    m_client = client;
    // A session that ends (sign-out, a refused token) ends the socket with it.
    m_sessionWatch = QObject::connect(&m_apiClient.tokenStep(), &TokenStep::statusChanged, this,
                                      [this](AuthenticationStatus status) {
                                          if (status == AuthenticationStatus::Unauthenticated)
                                              disconnect();
                                      });
    if (!client->activate()) {
        qCWarning(lcSocket).noquote() << "❌ WebSocket xato: the token cannot be sent in a header";
        disconnect();
    }
}

void NotificationSocketService::disconnect() {
    ++m_generation;
    QObject::disconnect(m_sessionWatch);
    if (m_live)
        *m_live = false;
    StompClient* client = std::exchange(m_client, nullptr);
    if (!client)
        return;
    // The client outlives its service until the server has confirmed the DISCONNECT (or
    // the client gave up waiting), so a page may drop the service right after this call.
    client->setParent(nullptr);
    QObject::connect(client, &StompClient::disconnected, client,
                     [] { qCInfo(lcSocket).noquote() << "🔌 WebSocket uzildi"; });
    QObject::connect(client, &StompClient::stateChanged, client, [client](StompClient::State state) {
        if (state == StompClient::State::Inactive)
            client->deleteLater();
    });
    client->deactivate();
    if (client->state() == StompClient::State::Inactive)
        client->deleteLater();
}

}  // namespace kavsar
