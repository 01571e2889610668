#pragma once

#include "core/page_fwd.h"
#include "core/records/waiting/waiting_model.h"
#include "core/records/workflow/workflow_models.h"
#include "features/orders/dialogs/waiting_edit_dialogs.h"
#include "core/orders/waiting.h"
#include "kit/map/position_provider.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QColor;

namespace kavsar {
class NumberFormatStore;
class SessionDrafts;
class WaitingService;
}  // namespace kavsar

namespace kavsar::counter {
class CounterDialogs;
class TradeWindowBloc;
}  // namespace kavsar::counter

namespace kavsar::orders {

struct WorkflowPaymentInput;

// What an order card works with, handed down by the orders page.
struct WaitingCardServices {
    WaitingService& orders;
    ApiClient& client;
    Tr& tr;
    const NumberFormatStore& formats;
    PositionProvider& position;
    // The point of sale's cart the page provides, and its dialogs, for the hand-over of a
    // sale; without them a sale status hands nothing over.
    counter::TradeWindowBloc* tradeWindow = nullptr;
    counter::CounterDialogs* counterDialogs = nullptr;
    // Keeps the comment being typed when the server ends the session, and gives it back to the
    // card of the same order after the same user signs in again; none keeps nothing.
    SessionDrafts* sessionDrafts = nullptr;
};

// The draft key of the comment typed for an order's status change.
QString waitingCommentDraftKey(const QString& orderId);

// Which of the card's steps a target status asks for, by the actions it carries.
struct WorkflowActionGroups {
    bool product = false;
    bool delivery = false;
    bool comment = false;
    bool payment = false;
    bool mileage = false;
    bool sale = false;

    static WorkflowActionGroups of(const QList<WorkflowActionType>& actions);
};

// The order as the point of sale's cart takes it back, with the lines that were sent.
WaitingModel handOverWaiting(const Waiting& order, const WorkflowProductLines& sentLines);

// The state of one order card: the status it shows, the comment its dialogs share, and the
// status change with its dialogs, its one update and its hand-over to the point of sale.
// Dialogs and notices appear over `card`.
class WaitingCardState : public QObject {
    Q_OBJECT

public:
    WaitingCardState(Waiting order, WaitingCardServices services, QWidget* card);

    const Waiting& order() const { return m_order; }
    const QString& shownStatus() const { return m_shownStatus; }
    WorkflowComment& comment() { return *m_comment; }
    // A change is running: a second one does not start.
    bool isChanging() const { return m_changing; }
    // The busy layer is up.
    bool isUpdating() const { return m_updating; }

    // Moves the order to `target`; completes when the change has ended in any way.
    QCoro::Task<void> changeStatus(StepStatusModel target);

Q_SIGNALS:
    void changingChanged(bool changing);
    void updatingChanged(bool updating);
    void shownStatusChanged(const QString& name);

private:
    void keepComment(SessionDrafts& drafts);
    QCoro::Task<bool> runChange(StepStatusModel target);
    QCoro::Task<std::optional<QString>> updateStatus(const StepStatusModel& target, std::optional<QString> carId,
                                                     std::optional<GeoPoint> position,
                                                     std::optional<WorkflowPaymentInput> payment,
                                                     WorkflowProductLines lines);
    QCoro::Task<bool> checkAndRequestLocationPermission();
    QCoro::Task<void> handOver(std::optional<QString> tradeId, WorkflowProductLines sentLines);
    void setChanging(bool changing);
    void setUpdating(bool updating);
    void notice(const QString& text, const QColor& color) const;
    std::optional<QString> description() const;

    Waiting m_order;
    WaitingCardServices m_services;
    QPointer<QWidget> m_card;
    QString m_shownStatus;
    WorkflowComment* m_comment;
    bool m_changing = false;
    bool m_updating = false;
};

}  // namespace kavsar::orders
