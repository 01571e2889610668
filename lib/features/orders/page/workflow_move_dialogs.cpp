#include "features/orders/page/workflow_move_dialogs.h"

#include "features/orders/dialogs/waiting_edit_dialogs.h"
#include "features/orders/dialogs/workflow_payment_dialog.h"

#include <QWidget>

namespace kavsar::orders {

// Each dialog works on copies held here while it is open; the draft takes them only when the
// user confirmed, so a dialog closed otherwise leaves the move as it was.

QCoro::Task<bool> WorkflowMoveDialogs::editProducts(QWidget* context, OrderMoveDraft* draft,
                                                    std::optional<QString> error) {
    WorkflowComment comment;
    comment.setText(draft->description);
    WorkflowProductLines lines = draft->lines;
    bool saved = false;
    std::optional<QString> car = draft->deliveryCarId;
    QCoro::Task<void> showing = showEditProductDialog(m_client, m_tr, context, comment, lines, std::move(error), car,
                                                      [&saved, &car](std::optional<QString> chosen) {
                                                          saved = true;
                                                          if (chosen)
                                                              car = std::move(chosen);
                                                      });
    co_await showing;
    if (!saved)
        co_return false;
    draft->description = comment.text();
    draft->lines = lines;
    draft->deliveryCarId = car;
    co_return true;
}

QCoro::Task<bool> WorkflowMoveDialogs::describeAndChooseCar(QWidget* context, OrderMoveDraft* draft) {
    WorkflowComment comment;
    comment.setText(draft->description);
    bool confirmed = false;
    std::optional<QString> car = draft->deliveryCarId;
    QCoro::Task<void> showing = showDescriptionAndCarDialog(m_client, m_tr, context, comment, car,
                                                            [&confirmed, &car](std::optional<QString> chosen) {
                                                                confirmed = true;
                                                                if (chosen)
                                                                    car = std::move(chosen);
                                                            });
    co_await showing;
    if (!confirmed)
        co_return false;
    draft->description = comment.text();
    draft->deliveryCarId = car;
    co_return true;
}

QCoro::Task<bool> WorkflowMoveDialogs::giveReason(QWidget* context, OrderMoveDraft* draft) {
    WorkflowComment comment;
    comment.setText(draft->description);
    bool confirmed = false;
    QCoro::Task<void> showing = showReasonDialog(
        context, m_tr, [&confirmed] { confirmed = true; }, comment);
    co_await showing;
    if (!confirmed)
        co_return false;
    draft->description = comment.text();
    co_return true;
}

QCoro::Task<std::optional<OrderMovePayment>> WorkflowMoveDialogs::takePayment(QWidget* context, double remaining) {
    QCoro::Task<std::optional<WorkflowPaymentInput>> showing =
        showWorkflowPaymentDialog(context, m_client, m_tr, remaining);
    const std::optional<WorkflowPaymentInput> input = co_await showing;
    if (!input)
        co_return std::nullopt;
    co_return OrderMovePayment{input->amount, input->payMethodId};
}

}  // namespace kavsar::orders
