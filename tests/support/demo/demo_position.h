#pragma once

// The demo's GPS receiver: the NMEA sentences of one fixed place on 127.0.0.1, sent over TCP
// the way a shop's receiver sends them, so that check-in and check-out under `scripts/run`
// find the desktop at the demo's first branch.

#include "kit/map/position_provider.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

class QTcpServer;

namespace kavsar::demo {

// One fix of `place` at `utc`: an RMC and a GGA sentence, each with its checksum.
QByteArray nmeaFix(GeoPoint place, const QDateTime& utc);

class DemoPositionFeed : public QObject {
public:
    explicit DemoPositionFeed(QObject* parent = nullptr);

    // On 127.0.0.1, a free port.
    bool listen();
    // KAVSAR_POSITION_SOURCE for this feed: "socket://127.0.0.1:<port>".
    QString source() const;
    void setPlace(GeoPoint place) { m_place = place; }

private:
    void sendFix();

    QTcpServer* m_server;
    QTimer m_tick;
    GeoPoint m_place;
};

}  // namespace kavsar::demo
