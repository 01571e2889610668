#include "features/leads/board/lid_countdown_ticker.h"

#include "features/leads/detail/lid_detail_sheet.h"

#include <QTimer>

namespace kavsar::leads {

LidCountdownTicker::LidCountdownTicker(QObject* parent) : QObject(parent), m_timer(new QTimer(this)) {
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &LidCountdownTicker::tick);
}

void LidCountdownTicker::follow(LidCallbackCountdown* countdown) {
    for (QTimer* own : countdown->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        own->stop();
    m_countdowns.append(countdown);
    if (!m_timer->isActive())
        m_timer->start();
}

void LidCountdownTicker::tick() {
    m_countdowns.removeIf([](const QPointer<LidCallbackCountdown>& countdown) { return countdown.isNull(); });
    for (const QPointer<LidCallbackCountdown>& countdown : std::as_const(m_countdowns))
        countdown->tick();
    if (m_countdowns.isEmpty())
        m_timer->stop();
}

}  // namespace kavsar::leads
