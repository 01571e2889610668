#include "features/balance_report/flow/balance_flow.h"

#include "features/balance_report/page/balance_widgets.h"
#include "kit/style/material_colors.h"
#include "toolkit/numbers/money.h"

#include <cmath>

namespace kavsar::balance_report {

using toolkit::numbers::roundMoney;

QList<PayMethodBalance> groupBalances(const BalanceRows& rows) {
    QList<PayMethodBalance> groups;
    for (const BalanceRow& row : rows) {
        QString name = rowText(row, "payMethodName").value_or(QString()).trimmed();
        if (name.isEmpty())
            name = kUnknownPayMethod;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&name](const PayMethodBalance& known) { return known.payMethodName == name; });
        if (group == groups.end()) {
            groups.append(PayMethodBalance{name});
            group = std::prev(groups.end());
        }
        const QString currency = rowText(row, "currency").value_or(QStringLiteral("SOM")).toUpper();
        const double amount = rowNumber(row, "balanceSumma");
        if (currency.contains(u"DOLLAR") || currency == u"USD")
            group->dollarTotal = roundMoney(group->dollarTotal + amount);
        else
            group->somTotal = roundMoney(group->somTotal + amount);
    }
    return groups;
}

BalanceTotals balanceTotals(const QList<PayMethodBalance>& groups, double dollarRate) {
    BalanceTotals totals;
    for (const PayMethodBalance& group : groups) {
        totals.somTotal = roundMoney(totals.somTotal + group.somTotal);
        totals.dollarTotal = roundMoney(totals.dollarTotal + group.dollarTotal);
    }
    totals.dollarInSom = dollarRate > 0 ? roundMoney(totals.dollarTotal * dollarRate) : 0;
    totals.totalInSom = roundMoney(totals.somTotal + totals.dollarInSom);
    return totals;
}

double netCashFlow(const TotalReportBalanceDto& s) {
    // The period's sales are booked net of what customers brought back: the returns are
    // already out of them and are shown beside them, not taken off a second time.
    return roundMoney(s.periodTradeSum + s.periodPurchaseReturnedSum - s.periodOutlaySum - s.periodSalaryPaidSum);
}

QList<FlowStep> cashFlowSteps(const TotalReportBalanceDto& s) {
    const double net = netCashFlow(s);
    return {
        {QStringLiteral("Savdo tushumi"), std::abs(s.periodTradeSum), QStringLiteral("+"),
         QStringLiteral("shopping_cart"), MaterialColors::green},
        {QStringLiteral("Qaytarilgan mahsulot"), std::abs(s.periodReturnedProductSum), QStringLiteral("•"),
         QStringLiteral("assignment_return"), MaterialColors::orange},
        {QStringLiteral("Xarid qaytishi"), std::abs(s.periodPurchaseReturnedSum), QStringLiteral("+"),
         QStringLiteral("keyboard_return"), MaterialColors::teal},
        {QStringLiteral("Xarajatlar"), std::abs(s.periodOutlaySum), QStringLiteral("-"), QStringLiteral("receipt"),
         MaterialColors::red},
        {QStringLiteral("Berilgan maosh"), std::abs(s.periodSalaryPaidSum), QStringLiteral("-"),
         QStringLiteral("payments"), MaterialColors::deepPurple},
        // A loss carries its minus: a colour alone does not tell a reader which way the money went.
        {QStringLiteral("Sof pul oqimi"), net, QStringLiteral("="), QStringLiteral("show_chart"),
         net >= 0 ? MaterialColors::blue : MaterialColors::redAccent, true},
    };
}

QList<FlowStep> stockFlowSteps(const TotalReportBalanceDto& snapshot,
                               const std::optional<TotalReportBalanceDto>& previous) {
    QList<FlowStep> steps;
    const double current = snapshot.stockValue();
    if (previous) {
        const double before = previous->stockValue();
        const bool rose = roundMoney(current) >= roundMoney(before);
        steps.append({QStringLiteral("Avvalgi mahsulot qiymati"), before, QStringLiteral("•"),
                      QStringLiteral("inventory"), MaterialColors::blueGrey});
        steps.append({QStringLiteral("Mahsulot qiymati farqi"), roundMoney(std::abs(current - before)),
                      rose ? QStringLiteral("+") : QStringLiteral("-"),
                      rose ? QStringLiteral("trending_up") : QStringLiteral("trending_down"),
                      rose ? MaterialColors::green : MaterialColors::red});
    }
    steps.append({QStringLiteral("Hozirgi mahsulot qiymati"), current, QStringLiteral("="),
                  QStringLiteral("inventory_2"), MaterialColors::indigo, true});
    return steps;
}

}  // namespace kavsar::balance_report
