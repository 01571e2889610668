#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace boost::json {
class value;
}  // namespace boost::json

namespace kavsar {
struct NumFormatConfig;
}  // namespace kavsar

namespace kavsar::balance_report {

// One branch's overall cash balance as the server keeps it, the sum over every payment method.
struct BranchBalance {
    QString branchId;
    std::optional<QString> branchName;
    double somBalance = 0;
    double dollarBalance = 0;
    // The reason of the last manual change.
    std::optional<QString> description;

    bool operator==(const BranchBalance&) const = default;
};

// The branches of an answer's "object" list in its order; no list gives none. Elements that
// are not objects are left out.
QList<BranchBalance> branchBalancesOf(const boost::json::value& body);

// An amount as the page shows it: two decimals, groups of three split by blanks, never "-0.00".
QString balanceMoneyText(double amount);

// An amount put into an edit field in the chosen number format, with its two decimals (a
// format that shows no fraction still keeps the cents, after a "."), so that saving the
// unchanged field sends the balance unchanged.
QString balanceFieldText(double amount, const NumFormatConfig& format);

// An amount typed in the chosen number format, rounded to cents; none for empty text and text
// that is not a number.
std::optional<double> typedBalanceAmount(const QString& text, const NumFormatConfig& format);

}  // namespace kavsar::balance_report
