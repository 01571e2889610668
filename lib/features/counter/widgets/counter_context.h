#pragma once

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/widgets/camera_scanner.h"
#include "features/counter/widgets/counter_dialogs.h"
#include "shell/cash_desk/service/typed_amount.h"

#include <optional>

namespace kavsar {
class ApiClient;
class ImageSource;
}  // namespace kavsar

namespace kavsar::counter {

// What every part of the counter window works with; owned by the window's view, which
// outlives its parts.
struct CounterContext {
    TradeWindowBloc& bloc;
    ApiClient& client;
    const NumberFormatStore& formats;
    Tr& tr;
    CounterDialogs& dialogs;
    CameraScannerFactory cameraScanners;
    ImageSource* images = nullptr;  // none: cards show the placeholder picture
};

// Quantities: 3 decimals when there is a fraction, none otherwise (a format without a
// decimal separator never shows them).
QString formatQuantity(const AppNumberFormatter& formatter, double quantity);
// Counter money: som with no decimals, dollars with 2, also in a format without a decimal
// separator (then "." is written by hand).
QString formatCounterMoney(const AppNumberFormatter& formatter, double amount, bool isDollar);

// A failure text of the counter's state as the user reads it: the counter's own phrases and
// plain words, chained by ": ", in the interface's language; what the server said (or its
// status) stays as it came. A lost answer's key is worded.
QString shownCounterFailure(const Tr& tr, const QString& text);

// The unit price a cart line is counted with: the line keeps one effective price per
// currency, set when its product entered the cart.
double lineUnitPrice(const ProductTraderDto& line, bool dollarSale);
double lineTotal(const ProductTraderDto& line, bool dollarSale);
// The shown price of a product of the search results and the catalogue.
double productPrice(const ProductForTradeModel& product, bool wholesale, bool dollarSale);

}  // namespace kavsar::counter
