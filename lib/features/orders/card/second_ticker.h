#pragma once

#include <QObject>

class QTimer;

namespace kavsar::orders {

// One timer for a whole page of order cards: every card's countdown follows its tick, so a
// page of a thousand cards runs one timer, not a thousand.
class SecondTicker : public QObject {
    Q_OBJECT

public:
    explicit SecondTicker(QObject* parent = nullptr);

Q_SIGNALS:
    void ticked();

private:
    QTimer* m_timer;
};

}  // namespace kavsar::orders
