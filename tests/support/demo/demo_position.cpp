#include "demo_position.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <cmath>

namespace kavsar::demo {

namespace {

// "ddmm.mmmm" (or "dddmm.mmmm") and the hemisphere's letter.
QByteArray nmeaAngle(double degrees, int degreeDigits, char positive, char negative) {
    const double magnitude = std::abs(degrees);
    const int whole = int(magnitude);
    const double minutes = (magnitude - whole) * 60.0;
    return QByteArray::number(whole).rightJustified(degreeDigits, '0') +
           QByteArray::number(minutes, 'f', 4).rightJustified(7, '0') + ',' + (degrees < 0 ? negative : positive);
}

QByteArray sentence(const QByteArray& body) {
    quint8 sum = 0;
    for (const char c : body)
        sum ^= quint8(c);
    return '$' + body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

}  // namespace

QByteArray nmeaFix(GeoPoint place, const QDateTime& utc) {
    const QByteArray time = utc.toUTC().toString(QStringLiteral("HHmmss.zzz")).left(9).toLatin1();
    const QByteArray date = utc.toUTC().toString(QStringLiteral("ddMMyy")).toLatin1();
    const QByteArray latitude = nmeaAngle(place.latitude, 2, 'N', 'S');
    const QByteArray longitude = nmeaAngle(place.longitude, 3, 'E', 'W');
    return sentence("GPRMC," + time + ",A," + latitude + ',' + longitude + ",0.0,0.0," + date + ",,,A") +
           sentence("GPGGA," + time + ',' + latitude + ',' + longitude + ",1,08,1.0,420.0,M,0.0,M,,");
}

DemoPositionFeed::DemoPositionFeed(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    // A receiver sends a fix a second; a reader that just connected gets one at once.
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &DemoPositionFeed::sendFix);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* reader = m_server->nextPendingConnection()) {
            connect(reader, &QTcpSocket::disconnected, reader, &QObject::deleteLater);
            reader->write(nmeaFix(m_place, QDateTime::currentDateTimeUtc()));
        }
    });
}

bool DemoPositionFeed::listen() {
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        return false;
    m_tick.start();
    return true;
}

QString DemoPositionFeed::source() const {
    return QStringLiteral("socket://127.0.0.1:%1").arg(m_server->serverPort());
}

void DemoPositionFeed::sendFix() {
    const QByteArray fix = nmeaFix(m_place, QDateTime::currentDateTimeUtc());
    for (QTcpSocket* reader : m_server->findChildren<QTcpSocket*>()) {
        if (reader->state() == QAbstractSocket::ConnectedState)
            reader->write(fix);
    }
}

}  // namespace kavsar::demo
