#include "features/sales/history/held_sales/held_trades_storage.h"

#include "shell/auth/authentication_bloc.h"

namespace kavsar::sales {

HeldTradesStorage& HeldTradesStorage::instance() {
    static HeldTradesStorage storage;
    return storage;
}

void HeldTradesStorage::add(HeldTradeModel trade) {
    m_trades.append(std::move(trade));
}

void HeldTradesStorage::removeTrade(const QString& id) {
    m_trades.removeIf([&id](const HeldTradeModel& trade) { return trade.id == id; });
}

void HeldTradesStorage::clear() {
    m_trades.clear();
}

void clearHeldTradesOnSignOut(AuthenticationBloc& authentication) {
    QObject::connect(&authentication, &AuthenticationBloc::stateChanged, &authentication, [&authentication] {
        if (authentication.status() == AuthStatus::Unauthenticated)
            HeldTradesStorage::instance().clear();
    });
}

}  // namespace kavsar::sales
