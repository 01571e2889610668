#include "features/statistics/widgets/sales_charts.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/statistics/widgets/figure_bar_line.h"
#include "features/statistics/widgets/statistics_figures.h"
#include "kit/style/material_colors.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/flush_layouts.h"
#include "toolkit/charts/chart_legend.h"
#include "toolkit/charts/gauges.h"
#include "toolkit/charts/line_chart.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace kavsar::statistics {

namespace {

constexpr double kChangeScale = 200.0;
constexpr double kCountScale = 200.0;

QLabel* salesLabel(QWidget* parent, const QString& text, int pixels, bool bold, const QString& name = {}) {
    auto* label = plainLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    setPixelFont(*label, pixels, bold ? QFont::Bold : QFont::Normal);
    return label;
}

QWidget* salesBarRow(QWidget* parent, const QString& name, const QString& label, double fraction, const QColor& colour,
                     const QString& value) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    QHBoxLayout* line = figureBarLine(*row, QMargins(0, 0, 0, 6), label, fraction, colour, 20);
    line->addWidget(salesLabel(row, value, 12, false, name + QStringLiteral("Value")));
    return row;
}

}  // namespace

SalesFigures SalesFigures::of(const SalesComparisonDto& report) {
    return {report.totalSumCurr,     report.totalSumPrev,     report.percentChangeSum,
            report.tradeCountCurr,   report.tradeCountPrev,   report.percentChangeTradeCount,
            report.averageCheckCurr, report.averageCheckPrev, report.percentChangeAverageCheck};
}

TradeCountSummaryDonutRow::TradeCountSummaryDonutRow(const Tr& tr, qint64 current, qint64 previous, double change,
                                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("tradeCountRings"));
    auto* row = flushRow(this);
    struct Ring {
        QString key;
        QString name;
        QString text;
        double fraction;
        QColor colour;
    };
    const Ring rings[] = {
        {QStringLiteral("statistics.current"), QStringLiteral("countRingCurrent"), QString::number(current),
         barFraction(double(current), kCountScale), MaterialColors::blue},
        {QStringLiteral("statistics.previous"), QStringLiteral("countRingPrevious"), QString::number(previous),
         barFraction(double(previous), kCountScale), MaterialColors::orange},
        // A fall leaves the ring empty and is written in red: only a rise fills it, in green.
        // Without sales before there is no change to tell.
        {QStringLiteral("statistics.change"), QStringLiteral("countRingChange"),
         changeText(double(previous), double(current), plainPercent(change)),
         change > 0 && hasChangeBase(double(previous), double(current)) ? barFraction(change, kChangeScale) : 0.0,
         change < 0 ? MaterialColors::red : MaterialColors::green},
    };
    for (const Ring& ring : rings) {
        auto* item = new QVBoxLayout;
        item->setSpacing(6);
        item->addWidget(salesLabel(this, tr.text(ring.key), 13, true), 0, Qt::AlignHCenter);
        auto* gauge = new toolkit::charts::CircularGauge(this);
        gauge->setObjectName(ring.name);
        gauge->setDiameter(104);
        gauge->setColor(ring.colour);
        gauge->setFraction(ring.fraction);
        gauge->setText(ring.text);
        item->addWidget(gauge, 0, Qt::AlignHCenter);
        row->addLayout(item, 1);
    }
}

StatisticsHorizontalBarChart::StatisticsHorizontalBarChart(const Tr& tr, const AppNumberFormatter& format,
                                                           const SalesFigures& figures, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("statisticsBars"));
    auto* column = flushColumn(this, 0);
    column->addWidget(new TradeCountSummaryDonutRow(tr, figures.tradeCountCurr, figures.tradeCountPrev,
                                                    figures.percentChangeTradeCount, this));
    column->addSpacing(24);
    const double scale =
        salesMoneyScale(figures.totalSumCurr, figures.totalSumPrev, figures.averageCheckCurr, figures.averageCheckPrev);
    struct Group {
        QString key;
        QString name;
        double current;
        double previous;
        double change;
    };
    const Group groups[] = {
        {QStringLiteral("statistics.sum"), QStringLiteral("sum"), figures.totalSumCurr, figures.totalSumPrev,
         figures.percentChangeSum},
        {QStringLiteral("statistics.avg_check"), QStringLiteral("avg"), figures.averageCheckCurr,
         figures.averageCheckPrev, figures.percentChangeAverageCheck},
    };
    for (const Group& group : groups) {
        const QString stem = QStringLiteral("statisticsBar_") + group.name + QLatin1Char('_');
        column->addSpacing(8);
        column->addWidget(salesLabel(this, tr.text(group.key), 14, true));
        column->addSpacing(4);
        column->addWidget(salesBarRow(this, stem + QStringLiteral("current"),
                                      tr.text(QStringLiteral("statistics.current")), barFraction(group.current, scale),
                                      MaterialColors::blue, statisticsMoney(tr, format, group.current)));
        column->addWidget(salesBarRow(
            this, stem + QStringLiteral("previous"), tr.text(QStringLiteral("statistics.previous")),
            barFraction(group.previous, scale), MaterialColors::orange, statisticsMoney(tr, format, group.previous)));
        const bool based = hasChangeBase(group.previous, group.current);
        column->addWidget(salesBarRow(this, stem + QStringLiteral("change"),
                                      tr.text(QStringLiteral("statistics.change")),
                                      based ? barFraction(group.change, kChangeScale) : 0.0,
                                      group.change >= 0 ? MaterialColors::green : MaterialColors::red,
                                      changeText(group.previous, group.current, signedPercent(group.change))));
        column->addSpacing(8);
    }
}

DatewiseStatisticsLineChart::DatewiseStatisticsLineChart(const Tr& tr, const AppNumberFormatter& format,
                                                         const QList<SalesReportDto>& current,
                                                         const QList<SalesReportDto>& previous, Kind kind,
                                                         QWidget* parent)
    : QWidget(parent) {
    const bool sales = kind == Kind::sales;
    const QString name = sales ? QStringLiteral("salesLineChart") : QStringLiteral("purchaseLineChart");
    setObjectName(name);
    const QColor currentColour = sales ? MaterialColors::blue : MaterialColors::green;
    const QColor previousColour = sales ? MaterialColors::orange : MaterialColors::grey;
    auto* column = flushColumn(this, 12);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(name + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chart = new toolkit::charts::LineChart(scroll);
    m_chart->setObjectName(name + QStringLiteral("Plot"));
    m_chart->setChartHeight(400);
    m_chart->setPositionWidth(50);
    m_chart->setAxisRoom(0, 36);
    m_chart->setFilledTooltips(true);
    m_chart->setValueRange(0, seriesTop(current, previous));
    // The previous period is laid over the current one by position; past the current
    // period's last point it has no place.
    const qsizetype count = current.size();
    QList<double> currentValues;
    QList<double> previousValues;
    for (const SalesReportDto& point : current)
        currentValues.append(point.totalSum);
    for (qsizetype i = 0; i < std::min(count, previous.size()); ++i)
        previousValues.append(previous[i].totalSum);
    m_chart->setSeries(
        {{tr.text(sales ? QStringLiteral("statistics.current") : QStringLiteral("purchase_legend.current")),
          currentColour, currentValues},
         {tr.text(sales ? QStringLiteral("statistics.previous") : QStringLiteral("purchase_legend.previous")),
          previousColour, previousValues}});
    const AppNumberFormatter* formatter = &format;
    auto valueText = [formatter, sales, &tr](double value) {
        return sales ? statisticsMoney(tr, *formatter, value) : formatter->format(value, 0);
    };
    m_chart->setTooltips([current, previous, valueText, currentColour, previousColour](int i) {
        QList<toolkit::charts::TooltipLine> lines;
        if (i >= current.size())
            return lines;
        lines.append({valueText(current[i].totalSum), currentColour});
        if (i < previous.size())
            lines.append({valueText(previous[i].totalSum), previousColour});
        return lines;
    });
    if (sales) {
        m_chart->setPositionLabelLines([current, previous, currentColour, previousColour](int i) {
            QList<toolkit::charts::TooltipLine> lines;
            if (i < 0 || i >= current.size() || i >= previous.size())
                return lines;
            lines.append({pointLabel(current[i].label), currentColour});
            lines.append({pointLabel(previous[i].label), previousColour});
            return lines;
        });
    } else {
        m_chart->setPositionLabels(
            [current](int i) { return i >= 0 && i < current.size() ? pointLabel(current[i].label) : QString(); });
    }
    scroll->setWidget(m_chart);
    scroll->setMinimumHeight(400 + 20);
    column->addWidget(scroll);
    auto* legend = new toolkit::charts::ChartLegend(this);
    legend->setObjectName(name + QStringLiteral("Legend"));
    legend->setEntries({{currentColour, tr.text(sales ? QStringLiteral("statistics.current")
                                                      : QStringLiteral("purchase_legend.current"))},
                        {previousColour, tr.text(sales ? QStringLiteral("statistics.previous")
                                                       : QStringLiteral("purchase_legend.previous"))}});
    column->addWidget(legend);
}

}  // namespace kavsar::statistics
