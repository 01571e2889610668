#pragma once

#include <QString>

namespace kavsar {
struct NumFormatConfig;
class Tr;
}  // namespace kavsar

namespace kavsar::reports {

// The stock's worth at buy and at sale prices (som), and how it is shown.
struct WarehouseFigures {
    double buyTotal = 0.0;
    double saleTotal = 0.0;
    bool dollars = false;
    double dollarRate = 1.0;  // som per US dollar

    // Whether both totals are figures: one past a double's range (read so, or summed so over
    // the branches) is shown as "—", never as 0 or "nan%".
    bool shown() const;
    // A som amount in the currency shown.
    double inCurrency(double som) const;
    double displayProfit() const;
    // ((sale − buy) ÷ sale × 100) with one decimal and "%", or "0%" without sales value; the
    // same in either currency; "—" when a total is no figure.
    QString profitPercentText() const;
    // The gauge's share: the margin when it is positive, else 0.
    double gaugeFill() const;
    // "$" and the short figure in dollars; the short figure and " so'm" in som, both in the
    // interface language and with the decimal mark of `format`; "—" for no figure.
    QString formatCurrency(double amountInCurrency, const Tr& tr, const NumFormatConfig& format) const;
};

}  // namespace kavsar::reports
