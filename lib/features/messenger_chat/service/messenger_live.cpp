#include "features/messenger_chat/service/messenger_live.h"

#include "toolkit/json/json.h"
#include "toolkit/stomp/stomp_client.h"

namespace kavsar::messenger_chat {

toolkit::stomp::StompClient* makeMessengerLive(const QUrl& endpoint, const QString& accessToken, QObject* parent) {
    toolkit::stomp::StompClientOptions options;
    options.url = endpoint;
    if (!accessToken.isEmpty())
        options.handshakeHeaders.append(qMakePair(QByteArray("Authorization"), "Bearer " + accessToken.toUtf8()));
    options.reconnectDelay = kLiveReconnectDelay;
    options.heartBeat = {kLiveHeartBeat, kLiveHeartBeat};
    return new toolkit::stomp::StompClient(std::move(options), parent);
}

QByteArray stateBody(const char* key, const QString& state, qint64 at) {
    boost::json::object body;
    toolkit::json::put(body, key, state);
    toolkit::json::put(body, "at", at);
    return toolkit::json::toBytes(body);
}

QByteArray flagBody(const char* key, bool value, qint64 at) {
    boost::json::object body;
    toolkit::json::put(body, key, value);
    toolkit::json::put(body, "at", at);
    return toolkit::json::toBytes(body);
}

}  // namespace kavsar::messenger_chat
