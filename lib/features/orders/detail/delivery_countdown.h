#pragma once

#include "core/page_fwd.h"

#include <QFrame>

#include <functional>

class QLabel;
class QTimer;

namespace kavsar::orders {

// The time left until an order's delivery, counted down every second while it is shown: green
// while there is time, red once it has come. One timer for the whole countdown, stopped while
// it is hidden and gone with it.
class DeliveryCountdown : public QFrame {
    Q_OBJECT

public:
    // Milliseconds since 1970-01-01 UTC.
    using Clock = std::function<qint64()>;

    DeliveryCountdown(qint64 deliveryDate, const Tr& tr, Clock now, QWidget* parent = nullptr);

    bool reached() const { return m_reached; }
    QString text() const;
    bool ticking() const;

    // Counts again from the clock, as the timer does every second.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qint64 m_deliveryDate;
    const Tr& m_tr;
    Clock m_now;
    bool m_reached = false;
    QLabel* m_icon;
    QLabel* m_text;
    QTimer* m_timer;
};

}  // namespace kavsar::orders
