#pragma once

#include <QObject>

namespace kavsar {

// Stops the requests that carry it (HttpRequest::cancel): a running one is aborted and fails
// with HttpFailureKind::Cancel, and one sent after the stop fails at once without going out.
class HttpCancel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void cancel();
    bool isCancelled() const { return m_cancelled; }

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

}  // namespace kavsar
