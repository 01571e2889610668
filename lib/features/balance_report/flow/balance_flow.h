#pragma once

// What the "Balans" tab computes from what the page hands it: the cash desks' balances by
// payment method and their totals, the chain of the period's income and outgo ending in the
// net cash flow, and the chain of the stock's value since the previous snapshot.

#include "features/balance_report/models/total_report_balance_dto.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar::balance_report {

// One step of a flow chain; `label` is its Uzbek text, the translation key.
struct FlowStep {
    QString label;
    double amount = 0;  // in so‘m; only the net flow can be below 0
    QString sign;       // "+", "-", "=" or "•"
    QString icon;
    QColor color;
    bool highlighted = false;

    bool operator==(const FlowStep&) const = default;
};

struct PayMethodBalance {
    QString payMethodName;
    double somTotal = 0;
    double dollarTotal = 0;

    bool operator==(const PayMethodBalance&) const = default;
};

// The name of a balance row without one.
inline const QString kUnknownPayMethod = QStringLiteral("Nomaʼlum to‘lov usuli");

// The rows grouped by their trimmed "payMethodName", in the order names are first met; a
// "currency" holding "DOLLAR" (any case) or equal to "USD" counts in dollars, anything else
// (or none) in so‘m.
QList<PayMethodBalance> groupBalances(const BalanceRows& rows);

struct BalanceTotals {
    double somTotal = 0;
    double dollarTotal = 0;
    // The dollars at the snapshot's rate; 0 without a rate above 0.
    double dollarInSom = 0;
    double totalInSom = 0;
};
BalanceTotals balanceTotals(const QList<PayMethodBalance>& groups, double dollarRate);

// Sales (already net of customer returns), plus returns to suppliers, less expenses and
// salaries paid.
double netCashFlow(const TotalReportBalanceDto& snapshot);
QList<FlowStep> cashFlowSteps(const TotalReportBalanceDto& snapshot);
// The previous stock value and the difference only where there is a previous snapshot.
QList<FlowStep> stockFlowSteps(const TotalReportBalanceDto& snapshot,
                               const std::optional<TotalReportBalanceDto>& previous);

}  // namespace kavsar::balance_report
