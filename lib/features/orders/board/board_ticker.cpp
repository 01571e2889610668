#include "features/orders/board/board_ticker.h"

#include <QDateTime>
#include <QTimer>

namespace kavsar::orders {

BoardTicker::BoardTicker(Clock now, QObject* parent)
    : QObject(parent),
      m_now(now ? std::move(now) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); })),
      m_timer(new QTimer(this)) {
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &BoardTicker::tick);
}

void BoardTicker::start() {
    if (!m_timer->isActive())
        m_timer->start();
}

void BoardTicker::stop() {
    m_timer->stop();
}

bool BoardTicker::isActive() const {
    return m_timer->isActive();
}

void BoardTicker::tick() {
    Q_EMIT ticked(m_now());
}

}  // namespace kavsar::orders
