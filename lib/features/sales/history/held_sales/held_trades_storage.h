#pragma once

// Carts parked aside at the counter so that the next customer can be served first. They
// live in memory only, are shared by every counter of the run and are never sent anywhere.

#include "core/records/customer/customer_trade_model.h"
#include "core/records/trade/trade_upload_model.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {
class AuthenticationBloc;
class SessionDrafts;
}  // namespace kavsar

namespace kavsar::sales {

struct HeldTradeModel {
    QString id;  // the moment of holding, epoch milliseconds in decimal digits
    std::optional<CustomerTradeModel> customer;
    QList<ProductTraderDto> products;
    QDateTime heldAt;
    double totalSum = 0.0;
    bool isDollar = false;
};

class HeldTradesStorage {
public:
    static HeldTradesStorage& instance();

    HeldTradesStorage(const HeldTradesStorage&) = delete;
    HeldTradesStorage& operator=(const HeldTradesStorage&) = delete;

    // Oldest first.
    const QList<HeldTradeModel>& trades() const { return m_trades; }
    void add(HeldTradeModel trade);
    // Every entry with that id (two holds within one millisecond share it).
    void removeTrade(const QString& id);
    void clear();

private:
    HeldTradesStorage() = default;

    QList<HeldTradeModel> m_trades;
};

// A parked cart as JSON text, the form in which the cart of a session the server ended is kept
// for its user; the reader throws for text that is no such cart.
QString heldTradeText(const HeldTradeModel& trade);
HeldTradeModel heldTradeFromText(const QString& text);

// The preference key that names the counter's cart when the server ends the session.
inline constexpr const char* kSessionCartKey = "sale_cart";

// A cart kept when the server ended its user's session is parked for that user after their
// next sign-in, where the counter offers every parked cart.
void parkKeptCarts(SessionDrafts& drafts);

// A parked cart holds one user's customers and prices: the store empties when the signed-in
// user signs out, so the next user of the computer never resumes it.
void clearHeldTradesOnSignOut(AuthenticationBloc& authentication);

}  // namespace kavsar::sales
