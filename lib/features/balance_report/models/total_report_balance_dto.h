#pragma once

// One balance snapshot of a business as the server computes or stores it: the stock, the
// debts and credits with suppliers and customers, the staff, and what happened in the period
// since the snapshot before, with breakdowns per branch and per payment method. Nothing in a
// snapshot fails to read: a value that cannot be read takes its field's default.

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace kavsar::balance_report {

// One row of a breakdown (or of the cash-desk balances): the server's object as it came.
using BalanceRow = boost::json::object;
// A list kept as a standard vector: Qt's list offers no equality for Boost.JSON's objects.
using BalanceRows = std::vector<BalanceRow>;

struct TotalReportBalanceDto {
    std::optional<QString> id;
    std::optional<QString> businessName;
    std::optional<QString> createdByUsername;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> periodStart;
    std::optional<QDateTime> periodEnd;
    bool firstSnapshot = false;
    double productQuantity = 0;
    double productSum = 0;
    double productDollarSum = 0;
    double productAverageBuyPrice = 0;
    double dollarRate = 0;
    double productTotalSomEquivalent = 0;
    double productTotalDollarEquivalent = 0;
    qint64 supplierCount = 0;
    double supplierDebtSum = 0;
    double supplierCreditSum = 0;
    double supplierDebtDollar = 0;
    double supplierCreditDollar = 0;
    double supplierDebtTotalSomEquivalent = 0;
    double supplierDebtTotalDollarEquivalent = 0;
    double supplierCreditTotalSomEquivalent = 0;
    double supplierCreditTotalDollarEquivalent = 0;
    qint64 customerCount = 0;
    double customerDebtSum = 0;
    double customerCreditSum = 0;
    double customerDebtTotalDollarEquivalent = 0;
    double customerCreditTotalDollarEquivalent = 0;
    qint64 employeeCount = 0;
    double monthlySalarySum = 0;
    qint64 periodOutlayCount = 0;
    double periodOutlaySum = 0;
    double periodOutlayDollarSum = 0;
    double periodPurchaseReturnedQuantity = 0;
    double periodPurchaseReturnedSum = 0;
    qint64 periodTradeCount = 0;
    double periodTradeQuantity = 0;
    double periodTradeSum = 0;
    double periodTradeDollarSum = 0;
    double periodTradeProfit = 0;
    double periodAverageCheck = 0;
    double periodReturnedProductQuantity = 0;
    double periodReturnedProductSum = 0;
    double periodSalaryPaidSum = 0;
    qint64 periodBranchTransferCount = 0;
    double periodBranchTransferSum = 0;
    double periodBranchTransferDollarSum = 0;
    qint64 periodLossRevisionCount = 0;
    double periodLossQuantity = 0;
    double periodLossSum = 0;
    double periodProductionQuantity = 0;
    double periodProductionSum = 0;
    qint64 periodExchangeProductCount = 0;
    double periodExchangeProductQuantity = 0;
    double periodExchangeProductSum = 0;
    BalanceRows inventoryBranchesJson;
    BalanceRows supplierBranchesJson;
    BalanceRows customerBranchesJson;
    BalanceRows employeeBranchesJson;
    BalanceRows periodBranchesJson;
    BalanceRows outlayPaymentMethodsJson;

    // The record of one JSON object; any other value gives the defaults.
    static TotalReportBalanceDto fromJson(const boost::json::value& json);
    // A breakdown list as it arrives: JSON text inside a string, a list, or an object whose
    // "content" is a list. Only object elements are kept; anything unreadable is empty.
    static BalanceRows decodeBreakdown(const boost::json::value* value);

    // The stock's value: the whole so‘m equivalent, or the so‘m sum where that is exactly 0.
    double stockValue() const { return productTotalSomEquivalent == 0 ? productSum : productTotalSomEquivalent; }

    bool operator==(const TotalReportBalanceDto&) const = default;
};

// The readers of a snapshot's values, also used for the values of breakdown rows. A null
// pointer is an absent value.
namespace balance_values {
// Text: absent or null is none; any other value is its text form (12 gives "12").
std::optional<QString> text(const boost::json::value* value);
// A time: epoch milliseconds, a list [year, month, day, hour?, minute?, second?] in local
// time, or ISO 8601 text (universal time when it names a zone, local time otherwise).
std::optional<QDateTime> date(const boost::json::value* value);
// True only for true or a text form that reads "true" in any letter case.
bool flag(const boost::json::value* value);
// A number as it is; otherwise its text read as a decimal with a point; else 0.
double decimal(const boost::json::value* value);
// A number truncated towards zero; otherwise its text read as an integer; else 0.
qint64 whole(const boost::json::value* value);
}  // namespace balance_values

// A row's value under `key` by the readers above.
double rowNumber(const BalanceRow& row, std::string_view key);
std::optional<QString> rowText(const BalanceRow& row, std::string_view key);

}  // namespace kavsar::balance_report
