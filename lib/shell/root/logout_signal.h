#pragma once

#include <QObject>

namespace kavsar {

// The application-wide "sign out now" signal, raised by the REST client's global logout
// callback when the server refuses a request (401 or 403). Like a broadcast stream it keeps
// nothing: whoever listens when it is raised hears it, a later listener does not.
class LogoutSignal : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void add() { Q_EMIT raised(); }

Q_SIGNALS:
    void raised();
};

}  // namespace kavsar
