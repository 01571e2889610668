#pragma once

// The amounts of a stored sale as its detail and its A4 invoice show them: in som, or in
// dollars for a dollar sale, whose dollar figures the server does not always fill.

#include "core/page_fwd.h"

#include <QString>

namespace kavsar {
class AppNumberFormatter;
struct TradeInfoModel;
struct TradeProductList;
}  // namespace kavsar

namespace kavsar::sales {

// "DOLLAR", "USD", "$" or "TRUE" in any case and with blanks around it.
bool isDollarCurrency(const QString& dollar);
// The sale's currency text, its dollar sums, or a line priced in dollars.
bool isDollarTrade(const TradeInfoModel& sale);

// The detail's and the invoice's rules.
double productUnitPrice(const TradeProductList& line, bool dollar);
double productTotalPrice(const TradeProductList& line, bool dollar);
double productsTotal(const TradeInfoModel& sale);  // dollar line totals
double tradeTotal(const TradeInfoModel& sale, bool dollar);
double paidAmount(const TradeInfoModel& sale, bool dollar);
double debtAmount(const TradeInfoModel& sale, bool dollar);

// The summary block's products total: a line with no quantity counts as 0 there.
double summaryProductsTotal(const TradeInfoModel& sale);
// A sale's total, paid sum and debt in the currency it is shown in.
struct TradeAmounts {
    double total = 0;
    double paid = 0;
    double debt = 0;
};
// The summary block's, its dollar figures reckoned from summaryProductsTotal.
TradeAmounts summaryAmounts(const TradeInfoModel& sale, bool dollar);

// "$1,234.50" for a dollar sale, "1 234,50 so'm" otherwise.
QString formatTradeMoneyValue(bool dollar, double value);
// On screen: in the chosen number format ("$" before a dollar sum), the som unit in the
// interface language (the printed invoice keeps "so'm").
QString formatTradeMoneyValue(const Tr& tr, const AppNumberFormatter& formatter, bool dollar, double value);
// The value with two decimals, groups of three digits and the given separators.
QString formatMoneyNumber(const QString& decimalSeparator, const QString& groupSeparator, double value);

// The product name of a line: the product's, the product type price's, or "No Name".
QString tradeLineName(const TradeProductList& line);
// The quantity as a decimal that always carries a fraction ("2.0", "2.5").
QString tradeQuantityText(double quantity);

}  // namespace kavsar::sales
