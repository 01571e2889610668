#pragma once

// The order dialogs a move to another status opens, over the page that moves the order.

#include "core/page_fwd.h"
#include "features/orders/page/waiting_drop.h"

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::orders {

class WorkflowMoveDialogs : public OrderMoveDialogs {
public:
    // `formats` writes the dialogs' sums and must outlive them.
    WorkflowMoveDialogs(ApiClient& client, Tr& tr, const NumberFormatStore& formats)
        : m_client(client), m_tr(tr), m_formats(formats) {}

    QCoro::Task<bool> editProducts(QWidget* context, OrderMoveDraft* draft, std::optional<QString> error) override;
    QCoro::Task<bool> describeAndChooseCar(QWidget* context, OrderMoveDraft* draft) override;
    QCoro::Task<bool> giveReason(QWidget* context, OrderMoveDraft* draft) override;
    QCoro::Task<std::optional<OrderMovePayment>> takePayment(QWidget* context, double remaining) override;

private:
    ApiClient& m_client;
    Tr& m_tr;
    const NumberFormatStore& m_formats;
};

}  // namespace kavsar::orders
