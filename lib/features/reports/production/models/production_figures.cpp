#include "features/reports/production/models/production_figures.h"

#include "core/formats/number_format.h"
#include "kit/style/material_colors.h"
#include "toolkit/charts/axis_scale.h"
#include "toolkit/charts/chart_labels.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>

#include <cmath>
#include <utility>
#include <vector>

namespace kavsar::reports {

QString formatCurrency(const AppNumberFormatter& money, double value) {
    return money.format(std::isfinite(value) ? toolkit::numbers::roundMoney(value) : value);
}

QString compactMoney(double value, const NumFormatConfig& format) {
    const double magnitude = std::abs(value);
    if (!std::isfinite(value) || magnitude < 1'000)
        return toolkit::charts::compactNumber(value);
    const int decimals = format.decimalSeparator.isEmpty() ? 0 : 1;
    const bool millions = magnitude >= 1'000'000;
    return toolkit::charts::fixedNumber(value / (millions ? 1'000'000 : 1'000), decimals)
               .replace(u'.', format.decimalSeparator) +
           (millions ? u'M' : u'K');
}

QString quantityText(double value) {
    return toolkit::charts::shortestNumber(value);
}

QString withArgument(const QString& text, const QString& argument) {
    return text.contains(QStringLiteral("%1")) ? text.arg(argument) : text;
}

const QList<RunChartSpec>& runChartSpecs() {
    static const QList<RunChartSpec> specs{
        {QStringLiteral("production_reports.prices"),
         {{QStringLiteral("contentPrice"), MaterialColors::orange, QStringLiteral("production_reports.raw_material")},
          {QStringLiteral("cost"), MaterialColors::purple, QStringLiteral("production_reports.cost")},
          {QStringLiteral("totalPrice"), MaterialColors::green, QStringLiteral("production_reports.total")}},
         false},
        {QStringLiteral("production_reports.quantities"),
         {{QStringLiteral("totalQuantity"), MaterialColors::blue,
           QStringLiteral("production_reports.total_quantity_label")},
          {QStringLiteral("quantity"), MaterialColors::teal, QStringLiteral("production_reports.valid_label")},
          {QStringLiteral("invalid"), MaterialColors::red, QStringLiteral("production_reports.invalid_label")}},
         false},
        {QStringLiteral("production_reports.unit_price"),
         {{QStringLiteral("unitPrice"), MaterialColors::cyan, QStringLiteral("production_reports.price_label")}},
         true},
    };
    return specs;
}

double extractField(const ProductionDetailDto& run, const QString& field, bool isUnitPriceChart) {
    if (field == u"unitPrice")
        return isUnitPriceChart && run.quantity > 0 ? run.totalPrice / run.quantity : 0.0;
    static constexpr std::pair<const char16_t*, double ProductionDetailDto::*> kFigures[] = {
        {u"contentPrice", &ProductionDetailDto::contentPrice},   {u"cost", &ProductionDetailDto::cost},
        {u"totalPrice", &ProductionDetailDto::totalPrice},       {u"quantity", &ProductionDetailDto::quantity},
        {u"totalQuantity", &ProductionDetailDto::totalQuantity}, {u"invalid", &ProductionDetailDto::invalid},
    };
    for (const auto& [name, figure] : kFigures) {
        if (field == QStringView(name))
            return run.*figure;
    }
    return 0.0;
}

double chartTop(const QList<ProductionDetailDto>& runs, const RunChartSpec& chart) {
    std::vector<double> values;
    values.reserve(size_t(runs.size() * chart.series.size()));
    for (const RunSeries& series : chart.series)
        for (const ProductionDetailDto& run : runs)
            values.push_back(extractField(run, series.field, chart.isUnitPriceChart));
    return toolkit::charts::paddedTop(values, 1.2);
}

QList<double> unitPriceChanges(const QList<ProductionDetailDto>& runs) {
    QList<double> changes;
    changes.reserve(runs.size());
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (i == 0) {
            changes.append(0.0);
            continue;
        }
        const double before = extractField(runs[i - 1], QStringLiteral("unitPrice"), true);
        const double now = extractField(runs[i], QStringLiteral("unitPrice"), true);
        changes.append(before != 0 ? (now - before) / before * 100 : 0.0);
    }
    return changes;
}

QString changeSuffix(double change) {
    const QString sign = change >= 0 ? QStringLiteral("+") : QString();
    return QStringLiteral(" (") + sign + toolkit::charts::fixedNumber(change, 1) + QStringLiteral("%)");
}

QString runDayLabel(const QString& createdAt) {
    QDateTime at = QDateTime::fromString(createdAt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        at = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    return at.isValid() ? at.toString(QStringLiteral("dd.MM")) : QString();
}

QColor materialShareColor(double percentage) {
    if (std::isnan(percentage) || percentage >= 30)
        return MaterialColors::green;
    if (percentage < 5)
        return MaterialColors::red;
    if (percentage < 15)
        return MaterialColors::orange;
    return MaterialColors::blue;
}

double costTotal(const QList<CostUsageDto>& costs) {
    double total = 0.0;
    for (const CostUsageDto& cost : costs)
        total += toolkit::numbers::roundMoney(cost.total);
    return total;
}

QList<CostSlice> costSlices(const QList<CostUsageDto>& costs) {
    static const QList<QColor> palette{MaterialColors::blue,   MaterialColors::red,    MaterialColors::green,
                                       MaterialColors::orange, MaterialColors::purple, MaterialColors::teal,
                                       MaterialColors::brown,  MaterialColors::indigo, MaterialColors::pink};
    const double total = costTotal(costs);
    QList<CostSlice> slices;
    slices.reserve(costs.size());
    for (qsizetype i = 0; i < costs.size(); ++i) {
        CostSlice slice;
        slice.share = total > 0 ? costs[i].total / total * 100 : 0.0;
        slice.color = palette[i % palette.size()];
        slice.radius = 100.0 - double(i % 3) * 5;
        slices.append(slice);
    }
    return slices;
}

}  // namespace kavsar::reports
