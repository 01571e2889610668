#include "features/orders/card/second_ticker.h"

#include <QTimer>

namespace kavsar::orders {

SecondTicker::SecondTicker(QObject* parent) : QObject(parent), m_timer(new QTimer(this)) {
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &SecondTicker::ticked);
    m_timer->start();
}

}  // namespace kavsar::orders
