#pragma once

// A network printer on 127.0.0.1 for tests: it accepts every connection and records the
// bytes each one carried and when it arrived. It can also cut its connections part-way, as a
// printer that loses power or drops a job does.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <chrono>

class QTcpSocket;

namespace kavsar::testing {

struct ReceivedConnection {
    QByteArray bytes;
    qint64 arrivedMs = 0;  // since the printer started listening
    bool closed = false;   // the sender closed it: its bytes are complete
    bool reset = false;    // the printer cut it (resetAfter)
};

class FakePrinter : public QObject {
    Q_OBJECT
public:
    explicit FakePrinter(QObject* parent = nullptr);

    quint16 port() const { return m_server.serverPort(); }

    // From now on each new connection takes `count` bytes and is then reset, whatever the
    // sender still has on its way; 0 takes whole jobs again.
    void resetAfter(qsizetype count) { m_resetAfter = count; }

    const QList<ReceivedConnection>& connections() const { return m_connections; }
    int closedCount() const;
    // The bytes of every connection, in arrival order.
    QByteArray allBytes() const;
    QList<QByteArray> bytesByConnection() const;

    // Runs the event loop until `count` connections have been closed by the sender or the
    // time is up; answers whether they were.
    bool waitForClosed(int count, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

Q_SIGNALS:
    void connectionClosed();

private:
    void accept();
    // Reads what the connection's limit allows; false when that cut the connection.
    bool take(QTcpSocket* socket, qsizetype index, qsizetype limit);
    void cut(QTcpSocket* socket, qsizetype index);

    QTcpServer m_server;
    QElapsedTimer m_clock;
    QList<ReceivedConnection> m_connections;
    qsizetype m_resetAfter = 0;
};

// A loopback port whose listener never accepts and whose queue is full: a connection to it
// stays unanswered, as an unreachable printer's does.
class StalledListener {
public:
    StalledListener();
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    quint16 port() const { return m_port; }
    // Whether the queue could be filled (a new connection really stalls).
    bool isStalled() const { return m_stalled; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
    bool m_stalled = false;
    QList<QTcpSocket*> m_fillers;
};

}  // namespace kavsar::testing
