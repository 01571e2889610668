#pragma once

#include "core/identity/loopback_listener.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QTcpServer;
class QTcpSocket;

namespace kavsar {

// The loopback listener over a TCP server (see LoopbackListener).
class LoopbackRedirect : public LoopbackListener {
    Q_OBJECT

public:
    explicit LoopbackRedirect(Responder responder, QObject* parent = nullptr);
    ~LoopbackRedirect() override;

    bool listen() override;
    QUrl address(const QString& path) const override;

    // The next request not yet taken (also one that came before this call), or none when the
    // time is up or this object goes away first.
    QCoro::Task<std::optional<LoopbackCallback>> next(std::chrono::milliseconds timeout);

Q_SIGNALS:
    void received(const kavsar::LoopbackCallback& callback);
    // Raised once, when the listener goes away: no request will come any more.
    void closing();

private:
    void accept();
    void readFrom(QTcpSocket* socket);

    Responder m_responder;
    QTcpServer* m_server;
    QList<LoopbackCallback> m_arrived;
};

}  // namespace kavsar
