#pragma once

// The pieces of the board's columns: an order's card with its delivery countdown.

#include "core/page_fwd.h"
#include "core/orders/waiting.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QString>

#include <optional>

namespace kavsar {
class AppNumberFormatter;
class ElidedLabel;
}  // namespace kavsar

namespace kavsar::orders {

class BoardTicker;

// The time left until an order's delivery, recomputed on each tick of the board's ticker
// while it is in sight (its column tells it); green while there is time, red once it has come.
class KanbanDeliveryCountdown : public QWidget {
    Q_OBJECT

public:
    KanbanDeliveryCountdown(qint64 deliveryDate, BoardTicker& ticker, const Tr& tr, QWidget* parent = nullptr);

    void setDeliveryDate(qint64 deliveryDate);
    // The remaining time at `now`; repainted only when its text changed.
    void refresh(qint64 now);
    const QString& text() const { return m_text; }
    bool isDue() const { return m_due; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    qint64 m_deliveryDate;
    BoardTicker& m_ticker;
    const Tr& m_tr;
    QString m_text;
    bool m_due = false;
};

// One order on the board; the newest order of the board is marked.
class DraggableOrderCard : public QFrame {
    Q_OBJECT

public:
    // Sums are written with `money`, at the time the card is made.
    DraggableOrderCard(const Waiting& order, BoardTicker& ticker, const Tr& tr, const AppNumberFormatter& money,
                       QWidget* parent = nullptr);

    const QString& waitingId() const { return m_order.id; }
    // The order as the card shows it.
    const Waiting& order() const { return m_order; }
    // None for an order without a delivery time.
    KanbanDeliveryCountdown* countdown() const { return m_countdown; }
    void setNewest(bool newest);
    bool isNewest() const { return m_newest; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elideName();
    // The countdown beside the arrival time, or on a line of its own under it when both do
    // not fit the card's width, so the time is not cut.
    void placeCountdown();

    Waiting m_order;
    QString m_name;
    QLabel* m_nameLabel;
    QLabel* m_newestLabel;
    KanbanDeliveryCountdown* m_countdown = nullptr;
    ElidedLabel* m_arrived = nullptr;
    QHBoxLayout* m_arrivalRow = nullptr;
    QWidget* m_countdownLine = nullptr;  // the line under the arrival time
    bool m_newest = false;
};

}  // namespace kavsar::orders
