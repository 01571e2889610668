#pragma once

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

namespace kavsar::login {

// One request the browser brought back: its path, and the values of its query followed by
// those of a form body, decoded, in the order sent.
struct LoopbackCallback {
    QString path;
    QList<std::pair<QString, QString>> values;

    QString value(const QString& name) const;
    bool has(const QString& name) const;
};

// Where a sign-in in the browser comes back to: a one-purpose HTTP listener on 127.0.0.1 at a
// port of its own. Every request is answered with the page the responder gives (a short
// HTML text) and then reported; nothing of it is logged.
class LoopbackRedirect : public QObject {
    Q_OBJECT

public:
    using Responder = std::function<QByteArray(const LoopbackCallback&)>;

    explicit LoopbackRedirect(Responder responder, QObject* parent = nullptr);
    ~LoopbackRedirect() override;

    // False when no loopback port can be bound.
    bool listen();
    // "http://127.0.0.1:<port>" + path.
    QUrl address(const QString& path) const;

    // The next request not yet taken (also one that came before this call), or none when the
    // time is up or this object goes away first.
    QCoro::Task<std::optional<LoopbackCallback>> next(std::chrono::milliseconds timeout);

Q_SIGNALS:
    void received(const kavsar::login::LoopbackCallback& callback);
    // Raised once, when the listener goes away: no request will come any more.
    void closing();

private:
    void accept();
    void readFrom(QTcpSocket* socket);

    Responder m_responder;
    QTcpServer* m_server;
    QList<LoopbackCallback> m_arrived;
};

}  // namespace kavsar::login
