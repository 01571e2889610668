#pragma once

// The figures of the unsold-products report that the client works out from the server's
// items, and the texts they are written in (fixed-point, sums grouped by threes, " so'm").

#include <QList>
#include <QString>

#include <boost/json/object.hpp>

namespace kavsar {
class Tr;
}

namespace kavsar::stock_pages {

// What one item says, absent numbers read as 0 and absent texts as their defaults.
struct UnsoldItem {
    QString name;
    double amount = 0;
    double buyPrice = 0;
    double sellPrice = 0;
    double lossAmount = 0;
    double currentUnitCost = 0;
    double lossMarginPercent = 0;
    double allocatedOutlay = 0;
    double valuePercent = 0;
    double opportunityLoss = 0;
    qint64 daysUnsold = 0;  // cut toward zero
    QString measurementName;
    QString lossType = QStringLiteral("UNKNOWN");
    bool loss = true;

    static UnsoldItem fromJson(const boost::json::object& item);

    // amount × buyPrice.
    double frozenSum() const;
    // (currentUnitCost − buyPrice) ÷ buyPrice × 100, 0 without a buying price.
    double costGrowth() const;
    // (sellPrice − buyPrice) ÷ sellPrice × 100, 0 without a selling price.
    double initialMargin() const;
    // initialMargin − lossMarginPercent.
    double marginDrop() const;
};

// The sum of every item's frozen sum.
double frozenCapital(const QList<UnsoldItem>& items);

// A sum with no decimals and no grouping, then the som in the interface language: 1234567.5 is
// "1234568 so'm". The page keeps this form whatever number format is chosen.
QString unsoldMoney(const Tr& tr, double amount);
// The name of a kind of loss in the interface language; a kind without a name shows as sent,
// and so does every kind in the Uzbek interface, which names them by the server's codes.
QString unsoldLossTypeName(const Tr& tr, const QString& lossType);
// With one decimal, then `suffix`: "12.5%".
QString unsoldPercent(double value, const QString& suffix = QStringLiteral("%"));

// The translation key of the advice's pattern: %1 amount, %2 unit, %3 frozen sum, %4 share of
// the capital, %5 days, %6 holding costs, %7 the business's profit, %8 missed income, %9 margin
// drop, %10 initial margin, %11 current margin, %12 buying price, %13 current unit cost.
inline const QString kUnsoldAdviceKey = QStringLiteral("stock_pages.unsold_advice");

// The advice typed out under an opened card, the same pattern for every product: its numbers
// in their shortest form, the days whole, the initial margin 0 without a selling price.
QString unsoldAdvice(const QString& pattern, const UnsoldItem& item, double profitPercent);

// The needle's place on the 0 to 100 dial.
double dialValue(double profitPercent);

}  // namespace kavsar::stock_pages
