#pragma once

// The one clock of a board: every countdown on it follows this ticker instead of keeping a
// timer of its own, so a board of a thousand cards wakes once a second, not a thousand times.

#include <QObject>

#include <functional>

class QTimer;

namespace kavsar::orders {

class BoardTicker : public QObject {
    Q_OBJECT

public:
    // Milliseconds since 1970-01-01 UTC.
    using Clock = std::function<qint64()>;

    explicit BoardTicker(Clock now = {}, QObject* parent = nullptr);

    qint64 now() const { return m_now(); }
    // Ticks once a second while started; a board starts it while it is shown.
    void start();
    void stop();
    bool isActive() const;
    // One tick now, as the timer gives it.
    void tick();

Q_SIGNALS:
    void ticked(qint64 now);

private:
    Clock m_now;
    QTimer* m_timer;
};

}  // namespace kavsar::orders
