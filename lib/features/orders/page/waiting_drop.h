#pragma once

// Moving an order to another workflow status from the board: the workflow's permission, the
// dialogs the target status asks for in their fixed order, the one status change, and the
// product fix and second try when the stock does not cover the order.

#include "core/page_fwd.h"
#include "core/records/workflow/workflow_models.h"
#include "core/orders/waiting.h"
#include "core/orders/waiting_service.h"
#include "kit/map/position_provider.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kavsar::orders {

// What the dialogs of a move fill in before it is sent.
struct OrderMoveDraft {
    QString description;
    std::optional<QString> deliveryCarId;
    QList<WaitingProductUpdate> lines;
};

// The payment taken in the payment dialog.
struct OrderMovePayment {
    double amount = 0.0;
    std::optional<QString> paymentMethodId;
};

// The dialogs a target status can ask for. Each answers true when the user confirmed it and
// then has written what was confirmed into the draft; a dialog closed otherwise changes
// nothing.
class OrderMoveDialogs {
public:
    virtual ~OrderMoveDialogs() = default;
    // The order's lines, with `error` shown above them ("NOT ENOUGH PRODUCT", or the server's).
    virtual QCoro::Task<bool> editProducts(QWidget* context, OrderMoveDraft* draft, std::optional<QString> error) = 0;
    // A description and the delivery car.
    virtual QCoro::Task<bool> describeAndChooseCar(QWidget* context, OrderMoveDraft* draft) = 0;
    // A description only.
    virtual QCoro::Task<bool> giveReason(QWidget* context, OrderMoveDraft* draft) = 0;
    // The payment of `remaining`; none when cancelled.
    virtual QCoro::Task<std::optional<OrderMovePayment>> takePayment(QWidget* context, double remaining) = 0;
};

class WaitingDropHandler {
public:
    // A board message: the text on green, orange or red.
    using Notice = std::function<void(const QString& text, const QColor& colour)>;
    static inline const QColor kGreen = QColor::fromRgba(0xFF4CAF50);
    static inline const QColor kOrange = QColor::fromRgba(0xFFFF9800);
    static inline const QColor kRed = QColor::fromRgba(0xFFF44336);

    // `context` is the page: the dialogs open over it, and once it is gone nothing is shown.
    WaitingDropHandler(WaitingService& service, OrderMoveDialogs& dialogs, PositionProvider& position, const Tr& tr,
                       QWidget* context, Notice notice, std::function<void()> reload);

    // True when the order moved to `target` on the server.
    QCoro::Task<bool> handle(Waiting order, StepStatusModel target);
    bool inProgress(const QString& waitingId) const { return m_inProgress.contains(waitingId); }

private:
    QCoro::Task<bool> run(Waiting order, StepStatusModel target, OrderMoveDraft* draft);
    QCoro::Task<std::optional<GeoPoint>> position();
    void notice(const QString& text, const QColor& colour) const;

    WaitingService& m_service;
    OrderMoveDialogs& m_dialogs;
    PositionProvider& m_position;
    const Tr& m_tr;
    QPointer<QWidget> m_context;
    Notice m_notice;
    std::function<void()> m_reload;
    // A second drop of an order whose first is still being handled is refused.
    QSet<QString> m_inProgress;
    // The description confirmed for a move that did not go through, by order: the next move
    // of that order starts from it instead of an empty one.
    QHash<QString, QString> m_keptDescriptions;
};

}  // namespace kavsar::orders
