#pragma once

// The figures the production report draws from a summary: money and quantity texts, the
// values and scale of the run charts, the colours and shares of materials and cost items.
// Nothing here draws.

#include "features/reports/production/models/production_summary.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

namespace kavsar {
class AppNumberFormatter;
struct NumFormatConfig;
}  // namespace kavsar

namespace kavsar::reports {

// How the report writes an amount of money; the page hands its one formatter to every view.
// The run charts' value axes take a short form of their own from the page.
using MoneyFormatter = std::function<QString(double)>;

// An amount of money in `money`'s format, its cents first rounded half away from zero on the
// amount's decimal digits (1.005 is "1.01" in a format of two decimals).
QString formatCurrency(const AppNumberFormatter& money, double value);

// A value axis's short form of an amount with the decimal mark of `format`: "1.5K", "1,5K",
// "2.0M", "950"; a format without decimals writes whole thousands and millions ("2K").
QString compactMoney(double value, const NumFormatConfig& format);

// Quantities: the shortest text that reads back as the same number, with at least one
// digit after the point (12.0, 12.5).
QString quantityText(double value);

// A translated text with its one argument put in place of "%1"; a text that does not name
// the argument is left as it is (a label whose value stands beside it).
QString withArgument(const QString& text, const QString& argument);

// A series of a run chart: which field of a run it plots, its colour and its label's key.
struct RunSeries {
    QString field;
    QColor color;
    QString labelKey;
};

struct RunChartSpec {
    QString titleKey;
    QList<RunSeries> series;
    bool isUnitPriceChart = false;
};

// The three run charts in order: prices, quantities, unit price.
const QList<RunChartSpec>& runChartSpecs();

// A run's value for a series field: "unitPrice" (in the unit-price chart only) is the total
// price per valid piece, 0 without valid pieces; the run's own fields by name; 0 otherwise.
double extractField(const ProductionDetailDto& run, const QString& field, bool isUnitPriceChart);

// The top of a chart's value scale: the largest value of its series over the runs times 1.2,
// rounded up; 0 without runs.
double chartTop(const QList<ProductionDetailDto>& runs, const RunChartSpec& chart);

// The change of each run's unit price from the run before, in percent: 0 for the first run
// and after a run whose unit price is 0.
QList<double> unitPriceChanges(const QList<ProductionDetailDto>& runs);

// " (+25.0%)", " (-10.0%)": the sign is "+" from 0 up.
QString changeSuffix(double change);

// The run's day and month ("05.03") from its "yyyy-MM-dd HH:mm:ss" time; empty text when it
// does not read as a date-time.
QString runDayLabel(const QString& createdAt);

// The colour of a material's share in percent: red under 5, orange under 15, blue under 30,
// green from 30 up and when the share is not a number.
QColor materialShareColor(double percentage);

// The cost items' shares of their sum in percent (all 0 when the sum is not above 0), their
// colours from a palette of nine in turn and their ring radii (100, 95, 90 in turn).
struct CostSlice {
    double share = 0.0;
    QColor color;
    double radius = 100.0;
};
// The sum of the items' totals, each rounded to cents.
double costTotal(const QList<CostUsageDto>& costs);
QList<CostSlice> costSlices(const QList<CostUsageDto>& costs);

}  // namespace kavsar::reports
