#include "features/counter/bloc/kept_cart.h"

#include "features/sales/history/held_sales/held_trades_storage.h"
#include "shell/auth/authentication_bloc.h"

#include <QDateTime>

namespace kavsar::counter {

KeptCarts::KeptCarts(AuthenticationBloc* authentication, QObject* parent) : QObject(parent) {
    if (!authentication)
        return;
    connect(authentication, &AuthenticationBloc::stateChanged, this, [this, authentication] {
        if (authentication->status() == AuthStatus::Unauthenticated)
            m_cart.reset();
    });
}

void KeptCarts::keep(KeptCart cart) {
    if (m_cart) {
        const QDateTime moment = QDateTime::currentDateTime();
        TradeWindowState earlier;
        earlier.customer = m_cart->customer;
        earlier.selectedProducts = m_cart->lines;
        sales::HeldTradesStorage::instance().add({QString::number(moment.toMSecsSinceEpoch()), m_cart->customer,
                                                  m_cart->lines, moment, earlier.totalSum(),
                                                  m_cart->request.dollarTrade});
    }
    m_cart = std::move(cart);
}

std::optional<KeptCart> KeptCarts::take() {
    std::optional<KeptCart> cart = std::move(m_cart);
    m_cart.reset();
    return cart;
}

}  // namespace kavsar::counter
