#pragma once

// The order dialogs a move to another status opens, over the page that moves the order.

#include "core/page_fwd.h"
#include "features/orders/page/waiting_drop.h"

namespace kavsar::orders {

class WorkflowMoveDialogs : public OrderMoveDialogs {
public:
    WorkflowMoveDialogs(ApiClient& client, Tr& tr) : m_client(client), m_tr(tr) {}

    QCoro::Task<bool> editProducts(QWidget* context, OrderMoveDraft* draft, std::optional<QString> error) override;
    QCoro::Task<bool> describeAndChooseCar(QWidget* context, OrderMoveDraft* draft) override;
    QCoro::Task<bool> giveReason(QWidget* context, OrderMoveDraft* draft) override;
    QCoro::Task<std::optional<OrderMovePayment>> takePayment(QWidget* context, double remaining) override;

private:
    ApiClient& m_client;
    Tr& m_tr;
};

}  // namespace kavsar::orders
