#pragma once

#include "core/deep_links/deep_link.h"

class QLocalServer;
class QLocalSocket;

namespace kavsar {

// The deep links' local socket: a server only this user may connect to, one link per
// connection (a line of UTF-8, at most 4 KB), "ok" for an accepted one and "refused" for
// anything else.
class LocalLinkRelay : public DeepLinkRelay {
public:
    LocalLinkRelay(QString serverName, std::function<void(const QString&)> deliver, QObject* parent);

    // A name left behind by a program that ended without closing it is taken over; one that
    // another running program listens under is not.
    bool listen() override;

    static bool handOver(const QString& serverName, const QString& link, int timeoutMs);

private:
    void read(QLocalSocket* socket);

    QString m_serverName;
    std::function<void(const QString&)> m_deliver;
    QLocalServer* m_server;
};

}  // namespace kavsar
