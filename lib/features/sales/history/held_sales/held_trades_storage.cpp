#include "features/sales/history/held_sales/held_trades_storage.h"

#include "core/storage/session_drafts.h"
#include "shell/auth/authentication_bloc.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::sales {

namespace {

Q_LOGGING_CATEGORY(lcHeldTrades, "kavsar.sales.held_trades")

}  // namespace

QString heldTradeText(const HeldTradeModel& trade) {
    boost::json::object o;
    toolkit::json::put(o, "id", trade.id);
    o["customer"] = trade.customer ? boost::json::value(trade.customer->toJson()) : boost::json::value(nullptr);
    toolkit::json::put(o, "products", trade.products);
    toolkit::json::put(o, "heldAt", trade.heldAt.toMSecsSinceEpoch());
    toolkit::json::put(o, "totalSum", trade.totalSum);
    toolkit::json::put(o, "isDollar", trade.isDollar);
    return QString::fromUtf8(toolkit::json::toBytes(boost::json::value(std::move(o))));
}

HeldTradeModel heldTradeFromText(const QString& text) {
    const boost::json::value value = toolkit::json::parse(text.toUtf8());
    const toolkit::json::Reader r(value, "held cart");
    HeldTradeModel trade;
    trade.id = r.text("id");
    trade.customer = r.optional<CustomerTradeModel>("customer");
    // A line is read back by its listed fields, under the keys ProductTraderDto::toJson wrote.
    if (const boost::json::value* products = r.find("products")) {
        const boost::json::array* lines = products->if_array();
        if (!lines)
            throw toolkit::json::JsonTypeError("products", "array", toolkit::json::kindName(*products));
        for (const boost::json::value& line : *lines)
            trade.products.append(toolkit::json::readDescribed<ProductTraderDto>(line, "cart line"));
    }
    trade.heldAt = QDateTime::fromMSecsSinceEpoch(r.integer("heldAt"));
    trade.totalSum = r.decimal("totalSum");
    trade.isDollar = r.boolean("isDollar");
    return trade;
}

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

void parkKeptCarts(SessionDrafts& drafts) {
    drafts.giveBackWith(QString::fromLatin1(kSessionCartKey), [](const QString& text) {
        try {
            HeldTradesStorage::instance().add(heldTradeFromText(text));
        } catch (const std::exception& error) {
            qCWarning(lcHeldTrades) << "an unreadable kept cart is dropped:" << error.what();
        }
    });
}

void clearHeldTradesOnSignOut(AuthenticationBloc& authentication) {
    QObject::connect(&authentication, &AuthenticationBloc::stateChanged, &authentication, [&authentication] {
        if (authentication.status() == AuthStatus::Unauthenticated)
            HeldTradesStorage::instance().clear();
    });
}

}  // namespace kavsar::sales
