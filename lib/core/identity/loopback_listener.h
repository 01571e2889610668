#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>

namespace kavsar {

// One request the browser brought back: its path, and the values of its query followed by
// those of a form body, decoded, in the order sent.
struct LoopbackCallback {
    QString path;
    QList<std::pair<QString, QString>> values;

    QString value(const QString& name) const;
    bool has(const QString& name) const;
};

// Where a sign-in in the browser comes back to: a one-purpose HTTP listener on 127.0.0.1 at a
// port of its own (network/loopback_redirect.h). Every request is answered with the page the
// responder gives (a short HTML text) and then reported; nothing of it is logged.
class LoopbackListener : public QObject {
    Q_OBJECT

public:
    using Responder = std::function<QByteArray(const LoopbackCallback&)>;

    using QObject::QObject;

    // False when no loopback port can be bound.
    virtual bool listen() = 0;
    // "http://127.0.0.1:<port>" + path.
    virtual QUrl address(const QString& path) const = 0;
};

// The listener is made by the features library, which brings the network stack and registers
// its maker as it loads.
using LoopbackListenerMaker = LoopbackListener* (*)(LoopbackListener::Responder responder, QObject* parent);
void registerLoopbackListenerMaker(LoopbackListenerMaker maker);
// A new listener, the features library loaded first if need be; null when none can be made.
LoopbackListener* makeLoopbackListener(LoopbackListener::Responder responder, QObject* parent);

}  // namespace kavsar
