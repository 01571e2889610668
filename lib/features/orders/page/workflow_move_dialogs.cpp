#include "features/orders/page/workflow_move_dialogs.h"

#include "core/formats/number_format.h"
#include "features/orders/dialogs/waiting_edit_dialogs.h"
#include "features/orders/dialogs/workflow_payment_dialog.h"

#include <QWidget>

#include <functional>
#include <utility>

namespace kavsar::orders {

// Each dialog works on copies held here while it is open; the draft takes them only when the
// user confirmed, so a dialog closed otherwise leaves the move as it was.

namespace {

// The delivery car a dialog leaves: the one the draft had unless the user chose another, and
// whether the user confirmed at all.
struct CarChoice {
    explicit CarChoice(std::optional<QString> had) : car(std::move(had)) {}

    std::function<void(std::optional<QString>)> onConfirm() {
        return [this](std::optional<QString> chosen) {
            confirmed = true;
            if (chosen)
                car = std::move(chosen);
        };
    }

    std::optional<QString> car;
    bool confirmed = false;
};

// `show` opens a dialog over the description and the car it is given, and calls the given
// confirmation when the user confirms.
template <typename Show>
QCoro::Task<bool> confirmDescriptionAndCar(OrderMoveDraft* draft, Show show) {
    WorkflowComment comment;
    comment.setText(draft->description);
    CarChoice choice(draft->deliveryCarId);
    QCoro::Task<void> showing = show(comment, choice.car, choice.onConfirm());
    co_await showing;
    if (!choice.confirmed)
        co_return false;
    draft->description = comment.text();
    draft->deliveryCarId = choice.car;
    co_return true;
}

}  // namespace

QCoro::Task<bool> WorkflowMoveDialogs::editProducts(QWidget* context, OrderMoveDraft* draft,
                                                    std::optional<QString> error) {
    WorkflowProductLines lines = draft->lines;
    QCoro::Task<bool> editing = confirmDescriptionAndCar(
        draft, [&](WorkflowComment& comment, std::optional<QString> car,
                   std::function<void(std::optional<QString>)> onSave) {
            return showEditProductDialog(m_client, m_tr, m_formats.formatter(), context, comment, lines, std::move(error), std::move(car),
                                         std::move(onSave));
        });
    const bool saved = co_await editing;
    if (saved)
        draft->lines = lines;
    co_return saved;
}

QCoro::Task<bool> WorkflowMoveDialogs::describeAndChooseCar(QWidget* context, OrderMoveDraft* draft) {
    return confirmDescriptionAndCar(draft, [this, context](WorkflowComment& comment, std::optional<QString> car,
                                                           std::function<void(std::optional<QString>)> onConfirm) {
        return showDescriptionAndCarDialog(m_client, m_tr, context, comment, std::move(car), std::move(onConfirm));
    });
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
        showWorkflowPaymentDialog(context, m_client, m_tr, m_formats.formatter(), remaining);
    const std::optional<WorkflowPaymentInput> input = co_await showing;
    if (!input)
        co_return std::nullopt;
    co_return OrderMovePayment{input->amount, input->payMethodId};
}

}  // namespace kavsar::orders
