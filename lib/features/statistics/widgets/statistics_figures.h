#pragma once

// The arithmetic and texts of the statistics charts, apart from their drawing.

#include "core/page_fwd.h"
#include "features/statistics/models/statistics_records.h"
#include "kit/style/material_colors.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::statistics {

namespace StatisticsColors {
inline const QColor track{0xEE, 0xEE, 0xEE};
inline const QColor& goodText = MaterialColors::green700;
inline const QColor& badText = MaterialColors::red700;
}  // namespace StatisticsColors

// The amount in the chosen number format without decimals, then " so'm".
QString statisticsMoney(const Tr& tr, const AppNumberFormatter& format, double amount);
// A change as the bar view writes it: "+" for 0 or more, one decimal, "%" (-12.3%, +0.0%).
QString signedPercent(double change);
// One decimal and "%", no plus sign (the rings).
QString plainPercent(double change);
// The number format with exactly one decimal, then "%" (the profit rows).
QString formattedPercent(const AppNumberFormatter& format, double change);
// Whether a change in percent means anything: with nothing before there is no base to compare
// with, so a rise from nothing is not "+100%".
bool hasChangeBase(double previous, double current);
// The percent text, or "—" without a base.
QString changeText(double previous, double current, const QString& percent);

// The shared scale of totals and average checks: the largest times 1.2, rounded up.
double salesMoneyScale(double totalCurr, double totalPrev, double averageCurr, double averagePrev);
// |value| / scale within 0..1; 0 when the scale is not above 0.
double barFraction(double value, double scale);
// The top of a sales or purchase line chart: the largest total of both series times 1.2,
// rounded up; 0 with no points.
double seriesTop(const QList<SalesReportDto>& current, const QList<SalesReportDto>& previous);
// A point's label from its sixth character on (2025-03-07 gives 03-07).
QString pointLabel(const QString& label);

// One comparison row of the profit view.
enum class RowKind { profit, expense, net };
struct CompareRowData {
    QString label;
    double current = 0.0;
    double previous = 0.0;
    RowKind kind = RowKind::profit;

    double changePercent() const;
    // A fall is good for expenses, a rise for profit.
    bool isGoodChange() const;
    double maxAbs() const;
};

// The value range of the profit line chart over the net profit and expense of every day. The
// bounds always hold 0 and every value, so no point falls outside the chart; no days give 0..10.
std::pair<double, double> profitValueRange(const QList<DailyProfitExpenseDto>& current,
                                           const QList<DailyProfitExpenseDto>& previous);
// Month and day, "03-07".
QString dayLabel(const QDateTime& day);

// The pie's colour for section i (18 Material colours, over again from the 19th).
QColor pieColor(int index);
// Each row's share of the total, "25.0%"; all "0.0%" when the total is 0.
QStringList pieShares(const QList<OutlayCategoryReportDto>& rows);

// The radar's axes: the current names in order, then the previous ones not yet there.
QStringList radarNames(const QList<OutlayCategoryReportDto>& current, const QList<OutlayCategoryReportDto>& previous);
// Name to amount; a name given twice keeps its last amount.
QMap<QString, double> radarAmounts(const QList<OutlayCategoryReportDto>& rows);
// The name, a line break, the amount grouped as in "uz_UZ" and " so‘m".
QString radarTitle(const Tr& tr, const QString& name, double sum);
// The width of a bar row's caption ("Current period", "Предыдущий период"), the same in every
// bar chart so their bars start together.
inline constexpr int kRowTitleWidth = 150;
// The expense total in the chosen number format.
QString outlayTotalSum(const AppNumberFormatter& format, double total);

}  // namespace kavsar::statistics
