#pragma once

// The contents of the balance report's tabs "Umumiy", "Filiallar", "Qarzdorlik" and
// "Davriy o‘zgarishlar" for the page's displayed snapshot, and the page's empty state. Each
// builder reads only what it is given and makes a column for the page's scrolling frame;
// nothing in them sends a request. Texts follow the interface language.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <functional>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::balance_report {

struct TotalReportBalanceDto;

QWidget* buildOverview(const TotalReportBalanceDto& snapshot, const Tr& tr, const AppNumberFormatter& money, QWidget* parent = nullptr);
QWidget* buildBranches(const TotalReportBalanceDto& snapshot, const Tr& tr, const AppNumberFormatter& money, QWidget* parent = nullptr);
QWidget* buildDebt(const TotalReportBalanceDto& snapshot, const Tr& tr, const AppNumberFormatter& money, QWidget* parent = nullptr);
// `previous` is the page's previous snapshot; none shows the banner in place of the comparison.
QWidget* buildPeriod(const TotalReportBalanceDto& snapshot, const TotalReportBalanceDto* previous, const Tr& tr, const AppNumberFormatter& money,
                     QWidget* parent = nullptr);
// The comparison of the displayed snapshot with the previous one, or its banner without one.
QWidget* buildComparisonSection(const TotalReportBalanceDto& current, const TotalReportBalanceDto* previous,
                                const Tr& tr, const AppNumberFormatter& money, QWidget* parent = nullptr);

// Centred on the page: a large icon, the title and the message (translation keys) and the
// button "Hisoblashni boshlash" ("balanceEmptyReportStart") that runs `action`.
QWidget* buildEmptyReportState(const Tr& tr, const QString& titleKey, const QString& messageKey,
                               std::function<void()> action, QWidget* parent = nullptr);

}  // namespace kavsar::balance_report
