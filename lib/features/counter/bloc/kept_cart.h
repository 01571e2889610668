#pragma once

// The sale being made at the counter outlives its page: the desktop tabs keep a location and
// build the page anew, so a tab switched away and back, or the counter closed and opened
// again, would otherwise start from an empty cart without a word. The sale is kept for the
// signed-in user, as a held sale is, and goes when that user signs out.

#include "core/records/customer/customer_trade_model.h"
#include "core/records/payment/payment_upload_model.h"
#include "core/records/trade/trade_upload_model.h"
#include "core/records/user/user_model.h"
#include "features/counter/bloc/trade_window_state.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace kavsar {
class AuthenticationBloc;
}  // namespace kavsar

namespace kavsar::counter {

// What a counter hands on of the sale it was making: the cart, the customer, the discount and
// currency (in the sale request), the payments entered and the seller's choices.
struct KeptCart {
    QString branchId;
    std::optional<CustomerTradeModel> customer;
    QList<ProductTraderDto> lines;
    TradeUploadModel request;
    QList<PaymentUploadModel> payments;
    QList<PayMethodModel> paymentMethods;
    PriceType priceType = PriceType::retail;
    bool printReceipt = true;
    std::optional<UserModel> seller;
};

// The sale the last counter left, until a counter opens again and takes it.
class KeptCarts : public QObject {
    Q_OBJECT

public:
    // With `authentication`, what is kept goes when the user signs out.
    explicit KeptCarts(AuthenticationBloc* authentication = nullptr, QObject* parent = nullptr);

    // A sale kept already (another counter's, left earlier) is parked as a held sale rather
    // than dropped.
    void keep(KeptCart cart);
    // The kept sale, which leaves the store.
    std::optional<KeptCart> take();
    bool holds() const { return m_cart.has_value(); }

private:
    std::optional<KeptCart> m_cart;
};

}  // namespace kavsar::counter
