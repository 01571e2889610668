#pragma once

// What the balance report's tabs show, before any widget is made: the metric lists of a
// snapshot, the names, texts, colours and icons of breakdown entries, and the comparison of
// two snapshots. Titles are translation keys (the Uzbek texts).

#include "core/page_fwd.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace boost::json {
class object;
class value;
}  // namespace boost::json

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::balance_report {

struct TotalReportBalanceDto;

// The page's accent blue.
inline const QColor kBalanceAccent = QColor::fromRgba(0xFF2563EB);

// One metric: the title key, the value already written, and how it is drawn.
struct MetricData {
    QString title;
    QString value;
    QString icon;
    QColor colour;

    bool operator==(const MetricData&) const = default;
};

// One line of the report information card; an empty value shows "—".
struct InfoData {
    QString label;
    std::optional<QString> value;
    QString icon;
    QColor colour;
};

// The colour of the row numbered `index` (from 0): the 18 primary palette colours in turn.
QColor branchPaletteColour(qsizetype index);

// The quantity form: the number with two decimals and " dona".
QString balanceQuantity(const Tr& tr, double value);

QList<MetricData> currentMetricData(const Tr& tr, const AppNumberFormatter& money, const TotalReportBalanceDto& snapshot);
QList<MetricData> debtMetricData(const Tr& tr, const AppNumberFormatter& money, const TotalReportBalanceDto& snapshot);
QList<MetricData> periodMetricData(const Tr& tr, const AppNumberFormatter& money, const TotalReportBalanceDto& snapshot);
QList<InfoData> reportInfoData(const TotalReportBalanceDto& snapshot);

// Breakdown entries: hidden keys, display names, value texts, colours and icons.
bool isHiddenBreakdownKey(const QString& key);
QString prettyKey(const QString& key);
// `value` is the row's JSON value; null for an absent one.
QString formatBreakdownValue(const Tr& tr, const AppNumberFormatter& money, const QString& key, const boost::json::value* value);
QColor breakdownColour(const QString& key);
QString breakdownIcon(const QString& key);

// The number of columns of a responsive grid at `width`.
int metricGridColumns(int width);
int comparisonGridColumns(int width);
int twoColumnCount(int width);

// A compared figure of two snapshots.
enum class FigureForm { Som, Dollar, Integer, Quantity };
QString formFigure(const Tr& tr, const AppNumberFormatter& money, FigureForm form, double value);

struct ComparisonData {
    QString title;
    double previous = 0;
    double current = 0;
    FigureForm form = FigureForm::Som;
    QString icon;
    QColor colour;
};

// The 44 compared figures, in their order.
QList<ComparisonData> comparisonData(const TotalReportBalanceDto& previous, const TotalReportBalanceDto& current);

// How a comparison reads: unchanged (within a millionth), a rise or a fall; the change text
// ("+250 000.00 so‘m  (+25.0%)", "+5  (yangi)") is empty when unchanged, which reads
// "O‘zgarish yo‘q" in the interface language.
struct ComparisonChange {
    enum class Direction { Unchanged, Rise, Fall };
    Direction direction = Direction::Unchanged;
    QString text;
    QColor colour;
    QString icon;
};
ComparisonChange comparisonChange(const Tr& tr, const AppNumberFormatter& money, const ComparisonData& figure);

// One payment method of the period's expenses.
struct PaymentMethodLine {
    bool dollar = false;
    // Absent: "Nomaʼlum to‘lov" in the interface language.
    std::optional<QString> name;
    // The count with no decimals; shown before " ta operatsiya".
    QString count;
    QString sum;
};
PaymentMethodLine paymentMethodLine(const Tr& tr, const AppNumberFormatter& money, const boost::json::object& row);

}  // namespace kavsar::balance_report
