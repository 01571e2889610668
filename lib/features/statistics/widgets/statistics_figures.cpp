#include "features/statistics/widgets/statistics_figures.h"

#include "core/formats/number_format.h"
#include "kit/style/shown_units.h"
#include "toolkit/charts/axis_scale.h"
#include "toolkit/charts/chart_labels.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kavsar::statistics {

QString statisticsMoney(const Tr& tr, const AppNumberFormatter& format, double amount) {
    return format.format(amount, 0) + u' ' + ShownUnits::som(tr);
}

QString signedPercent(double change) {
    return (change >= 0 ? QStringLiteral("+") : QString()) + toolkit::charts::fixedNumber(change, 1) +
           QStringLiteral("%");
}

QString plainPercent(double change) {
    return toolkit::charts::fixedNumber(change, 1) + QStringLiteral("%");
}

QString formattedPercent(const AppNumberFormatter& format, double change) {
    return format.format(change, 1) + QStringLiteral("%");
}

bool hasChangeBase(double previous, double current) {
    return previous != 0 || current == 0;
}

QString changeText(double previous, double current, const QString& percent) {
    return hasChangeBase(previous, current) ? percent : QStringLiteral("—");
}

double salesMoneyScale(double totalCurr, double totalPrev, double averageCurr, double averagePrev) {
    const std::array<double, 4> values{totalCurr, totalPrev, averageCurr, averagePrev};
    return toolkit::charts::paddedTop(values, 1.2);
}

double barFraction(double value, double scale) {
    if (!(scale > 0) || !std::isfinite(value))
        return 0.0;
    return std::clamp(std::abs(value) / scale, 0.0, 1.0);
}

double seriesTop(const QList<SalesReportDto>& current, const QList<SalesReportDto>& previous) {
    std::vector<double> totals{0.0};
    for (const QList<SalesReportDto>* series : {&current, &previous}) {
        for (const SalesReportDto& point : *series)
            totals.push_back(point.totalSum);
    }
    return std::max(toolkit::charts::paddedTop(totals, 1.2), 0.0);
}

QString pointLabel(const QString& label) {
    return label.mid(5);
}

double CompareRowData::changePercent() const {
    if (previous != 0)
        return (current - previous) / std::abs(previous) * 100;
    return current != 0 ? 100.0 : 0.0;
}

bool CompareRowData::isGoodChange() const {
    return kind == RowKind::expense ? changePercent() <= 0 : changePercent() >= 0;
}

double CompareRowData::maxAbs() const {
    return std::max(std::abs(current), std::abs(previous));
}

std::pair<double, double> profitValueRange(const QList<DailyProfitExpenseDto>& current,
                                           const QList<DailyProfitExpenseDto>& previous) {
    if (current.isEmpty() && previous.isEmpty())
        return {0.0, 10.0};
    double smallest = 0.0;
    double largest = 0.0;
    for (const QList<DailyProfitExpenseDto>* days : {&current, &previous}) {
        for (const DailyProfitExpenseDto& day : *days) {
            smallest = std::min({smallest, day.netProfit, day.totalExpense});
            largest = std::max({largest, day.netProfit, day.totalExpense});
        }
    }
    return {std::floor(smallest * 1.2), std::ceil(largest * 1.2)};
}

QString dayLabel(const QDateTime& day) {
    return day.date().toString(QStringLiteral("MM-dd"));
}

QColor pieColor(int index) {
    static const std::array<QColor, 18> colours{
        QColor(0xF44336), QColor(0xE91E63), QColor(0x9C27B0), QColor(0x673AB7), QColor(0x3F51B5), QColor(0x2196F3),
        QColor(0x03A9F4), QColor(0x00BCD4), QColor(0x009688), QColor(0x4CAF50), QColor(0x8BC34A), QColor(0xCDDC39),
        QColor(0xFFEB3B), QColor(0xFFC107), QColor(0xFF9800), QColor(0xFF5722), QColor(0x795548), QColor(0x607D8B)};
    return colours[std::size_t(std::abs(index) % int(colours.size()))];
}

QStringList pieShares(const QList<OutlayCategoryReportDto>& rows) {
    double total = 0.0;
    for (const OutlayCategoryReportDto& row : rows)
        total += row.totalSumUzs;
    QStringList shares;
    for (const OutlayCategoryReportDto& row : rows) {
        const double share = total == 0 ? 0.0 : row.totalSumUzs / total * 100;
        shares.append(toolkit::charts::fixedNumber(share, 1) + QStringLiteral("%"));
    }
    return shares;
}

QStringList radarNames(const QList<OutlayCategoryReportDto>& current, const QList<OutlayCategoryReportDto>& previous) {
    QStringList names;
    for (const QList<OutlayCategoryReportDto>* rows : {&current, &previous}) {
        for (const OutlayCategoryReportDto& row : *rows) {
            if (!names.contains(row.categoryName))
                names.append(row.categoryName);
        }
    }
    return names;
}

QMap<QString, double> radarAmounts(const QList<OutlayCategoryReportDto>& rows) {
    QMap<QString, double> amounts;
    for (const OutlayCategoryReportDto& row : rows)
        amounts.insert(row.categoryName, row.totalSumUzs);
    return amounts;
}

QString radarTitle(const Tr& tr, const QString& name, double sum) {
    const QLocale uzbek(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
    const double rounded = std::isfinite(sum) ? std::round(sum) : 0.0;
    return name + QLatin1Char('\n') + uzbek.toString(qint64(rounded)) + u' ' +
           ShownUnits::som(tr, ShownUnits::Spelling::Turned);
}

QString outlayTotalSum(const AppNumberFormatter& format, double total) {
    return format.format(total);
}

}  // namespace kavsar::statistics
