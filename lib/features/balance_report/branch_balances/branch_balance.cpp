#include "features/balance_report/branch_balances/branch_balance.h"

#include "core/api_client/envelope.h"
#include "core/formats/number_format.h"
#include "kit/style/number_or_zero.h"
#include "kit/style/number_reader.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <boost/json/value.hpp>

#include <cmath>

namespace kavsar::balance_report {

namespace {

// The decimal separator a field of this format is read and written with: a format without
// one still takes the cents after a ".".
QString branchDecimalSeparator(const NumFormatConfig& format) {
    return format.decimalSeparator.isEmpty() ? QStringLiteral(".") : format.decimalSeparator;
}

std::optional<QString> branchTextOf(const boost::json::object& row, std::string_view key) {
    const boost::json::value* value = row.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    return toolkit::json::anyAsText(*value, key);
}

}  // namespace

QList<BranchBalance> branchBalancesOf(const boost::json::value& body) {
    QList<BranchBalance> branches;
    const boost::json::value* object = objectIn(body.if_object());
    const boost::json::array* rows = object ? object->if_array() : nullptr;
    if (!rows)
        return branches;
    for (const boost::json::value& element : *rows) {
        const boost::json::object* row = element.if_object();
        if (!row)
            continue;
        BranchBalance branch;
        branch.branchId = branchTextOf(*row, "branchId").value_or(QString());
        branch.branchName = branchTextOf(*row, "branchName");
        // A balance sent as a number in text counts as that number; anything else as 0.
        branch.somBalance = numberOrZero(row->if_contains("somBalance"));
        branch.dollarBalance = numberOrZero(row->if_contains("dollarBalance"));
        branch.description = branchTextOf(*row, "description");
        branches.append(std::move(branch));
    }
    return branches;
}

QString balanceMoneyText(double amount) {
    const AppNumberFormatter formatter(NumFormatConfig{QStringLiteral(" "), QStringLiteral("."), 2});
    return formatter.format(std::fabs(amount) < 0.005 ? 0.0 : amount);
}

QString balanceFieldText(double amount, const NumFormatConfig& format) {
    NumFormatConfig field = format;
    field.decimalSeparator = branchDecimalSeparator(format);
    field.fractionDigits = 2;
    return AppNumberFormatter(field).format(std::fabs(amount) < 0.005 ? 0.0 : amount);
}

std::optional<double> typedBalanceAmount(const QString& text, const NumFormatConfig& format) {
    const QString separator = branchDecimalSeparator(format);
    const QChar group = format.groupSeparator.isEmpty() ? QChar() : format.groupSeparator.front();
    const std::optional<double> typed = parseNumber(text, separator.front(), group);
    if (!typed)
        return std::nullopt;
    return toolkit::numbers::roundMoney(*typed);
}

}  // namespace kavsar::balance_report
