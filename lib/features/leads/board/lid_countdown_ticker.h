#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QTimer;

namespace kavsar::leads {

class LidCallbackCountdown;

// One one-second timer for every call-back countdown on the board: a thousand cards cost one
// wake-up a second, not a thousand. A countdown that is gone drops out on the next tick.
class LidCountdownTicker : public QObject {
    Q_OBJECT

public:
    explicit LidCountdownTicker(QObject* parent = nullptr);

    // Takes over the countdown's ticking (its own timer is stopped).
    void follow(LidCallbackCountdown* countdown);
    qsizetype followed() const { return m_countdowns.size(); }
    // One tick of every followed countdown, as the timer does each second.
    void tick();

private:
    QTimer* m_timer;
    QList<QPointer<LidCallbackCountdown>> m_countdowns;
};

}  // namespace kavsar::leads
