#pragma once

// The live connection of one messenger page: a STOMP client on the server's "/ws" endpoint
// that reconnects 3 s after a drop and beats its heart every 5 s both ways. The bearer token
// goes in the WebSocket handshake only, to the endpoint derived from the server's own address,
// and never into the log.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>

class QObject;

namespace toolkit::stomp {
class StompClient;
}  // namespace toolkit::stomp

namespace kavsar::messenger_chat {

inline constexpr std::chrono::milliseconds kLiveReconnectDelay{3000};
inline constexpr std::chrono::milliseconds kLiveHeartBeat{5000};

// Not activated yet: the owner subscribes first.
toolkit::stomp::StompClient* makeMessengerLive(const QUrl& endpoint, const QString& accessToken, QObject* parent);

// {"key": value, "at": now in milliseconds} as the pages send it.
QByteArray stateBody(const char* key, const QString& state, qint64 at);
QByteArray flagBody(const char* key, bool value, qint64 at);

}  // namespace kavsar::messenger_chat
