#pragma once

// The steps the counter's handlers share, each concern's file taking them from here; only the
// counter's own bloc files include this header.

#include "features/counter/bloc/trade_window_state.h"

#include <QLoggingCategory>

#include <exception>

namespace kavsar::counter::trade_window_steps {

Q_DECLARE_LOGGING_CATEGORY(lcTradeWindow)

// The text form of a failure, for the texts that end with it. Type names and readers' texts
// go to the log; what is left for the text is what the server said, else a plain phrase.
QString failureText(std::exception_ptr failure);

// The shared error step of the counter: network failures publish `networkStatus` with
// "Xatolik yuz berdi" and the server's message or the status, a missing connection its
// phrase, anything else a bare failure.
TradeWindowState withErrorStep(TradeWindowState next, std::exception_ptr failure,
                               TradeStatus networkStatus = TradeStatus::failure);

bool isDollarSale(const TradeWindowState& state);

// The one price a line is counted with: its unit price in the sale's currency. It is set
// from the price list when the product enters the cart and changed only by the seller, so
// the line total shown is always quantity x the unit price sent.
double unitPriceOf(const ProductTraderDto& line, bool dollarSale);

ProductTraderDto withQuantity(ProductTraderDto line, double quantity, bool dollarSale);

// The sale request follows the cart: its total and balance are those of the state.
TradeWindowState withPaidSum(TradeWindowState state);

// The method of that id among `methods`; none when there is no such method.
const PayMethodModel* payMethodOf(const QList<PayMethodModel>& methods, const QString& id);

bool validIndex(qsizetype index, qsizetype size);

TradeUploadModel emptyRequestKeepingCurrency(const TradeUploadModel& current);

}  // namespace kavsar::counter::trade_window_steps
