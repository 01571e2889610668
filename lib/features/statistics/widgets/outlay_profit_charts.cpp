#include "features/statistics/widgets/outlay_profit_charts.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/statistics/widgets/figure_bar_line.h"
#include "features/statistics/widgets/statistics_figures.h"
#include "kit/style/app_style.h"
#include "kit/style/material_colors.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "toolkit/charts/chart_legend.h"
#include "toolkit/charts/line_chart.h"
#include "toolkit/charts/radar_chart.h"
#include "toolkit/charts/ring_chart.h"
#include "toolkit/numbers/money.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>

#include <cmath>

namespace kavsar::statistics {

namespace {

QLabel* chartsLabel(QWidget* parent, const QString& text, int pixels, QFont::Weight weight, const QString& name = {}) {
    auto* label = plainLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    setPixelFont(*label, pixels, weight);
    return label;
}

// The colour tells the judgement and the arrow the direction: rising expenses point up in red,
// a fall in expenses points down in green.
QWidget* changeBadge(QWidget* parent, const QString& name, const QString& label, const QString& value, bool good,
                     bool rising) {
    auto* badge = new QWidget(parent);
    badge->setObjectName(name);
    badge->setProperty("good", good);
    badge->setProperty("rising", rising);
    const QColor colour = good ? StatisticsColors::goodText : StatisticsColors::badText;
    auto* row = flushRow(badge, 4);
    auto* icon = new QLabel(badge);
    icon->setObjectName(name + QStringLiteral("Icon"));
    icon->setPixmap(AppStyle::icon(rising ? QStringLiteral("trending_up") : QStringLiteral("trending_down"), colour, 16)
                        .pixmap(16, 16));
    row->addWidget(icon);
    QLabel* title = chartsLabel(badge, label, 12, QFont::DemiBold);
    QLabel* number = chartsLabel(badge, value, 12, QFont::Bold, name + QStringLiteral("Value"));
    for (QLabel* text : {title, number}) {
        setTextColour(*text, colour);
        row->addWidget(text);
    }
    return badge;
}

QWidget* profitBarLine(QWidget* parent, const QString& name, const QString& label, double fraction,
                       const QColor& colour, double value, const AppNumberFormatter& format) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    // A loss is drawn as long as its size, in red like its figure, so the largest figure never
    // looks like nothing and is never taken for a gain.
    QHBoxLayout* row = figureBarLine(*line, QMargins(), label, fraction, value < 0 ? MaterialColors::red : colour, 18);
    const QString text = (value < 0 ? QStringLiteral("-") : QString()) + format.format(std::abs(value), 0);
    QLabel* figure = chartsLabel(line, text, 12, QFont::DemiBold, name + QStringLiteral("Value"));
    if (value < 0) {
        setTextColour(*figure, StatisticsColors::badText);
    }
    row->addWidget(figure);
    return line;
}

}  // namespace

OutlayPieChart::OutlayPieChart(const QList<OutlayCategoryReportDto>& rows, const QString& title, QWidget* parent)
    : QWidget(parent) {
    auto* column = flushColumn(this, 8);
    column->addWidget(chartsLabel(this, title, 20, QFont::Normal, QStringLiteral("outlayPieTitle")));
    m_pie = new toolkit::charts::RingChart(this);
    m_pie->setObjectName(QStringLiteral("outlayPie"));
    m_pie->setFixedHeight(180);
    m_pie->setHoleRadius(30);
    const QStringList shares = pieShares(rows);
    double total = 0.0;
    for (const OutlayCategoryReportDto& row : rows)
        total += row.totalSumUzs;
    QList<toolkit::charts::RingSection> sections;
    QList<toolkit::charts::LegendEntry> entries;
    for (int i = 0; i < rows.size(); ++i) {
        // A slice too thin for its share leaves it to the legend instead of writing it across its
        // neighbours.
        const bool roomy = total > 0 && rows[i].totalSumUzs / total >= kPieLabelShare;
        sections.append({rows[i].totalSumUzs, pieColor(i), 90.0, roomy ? QStringList{shares[i]} : QStringList{}});
        entries.append({pieColor(i), rows[i].categoryName + QStringLiteral(" · ") + shares[i]});
    }
    m_pie->setSections(std::move(sections));
    column->addWidget(m_pie);
    // The colours are the only tie between a slice and its category: the legend names them.
    m_legend = new toolkit::charts::ChartLegend(this);
    m_legend->setObjectName(QStringLiteral("outlayPieLegend"));
    m_legend->setEntries(std::move(entries));
    column->addWidget(m_legend);
}

OutlayRadarChart::OutlayRadarChart(const Tr& tr, const QList<OutlayCategoryReportDto>& current,
                                   const QList<OutlayCategoryReportDto>& previous, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("outlayRadar"));
    auto* column = flushColumn(this, 0);
    column->addWidget(chartsLabel(this, QStringLiteral("📊 ") + tr.text(QStringLiteral("Kategoriyalar Radar tahlili")),
                                  18, QFont::Bold));
    column->addSpacing(20);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("outlayRadarCard"));
    fillBackground(*card, Qt::white);
    castShadow(*card, 12, 2, QColor(0, 0, 0, 30));
    auto* inside = paddedColumn(card, 16);
    m_radar = new toolkit::charts::RadarChart(card);
    m_radar->setObjectName(QStringLiteral("outlayRadarChart"));
    const QStringList names = radarNames(current, previous);
    const QMap<QString, double> now = radarAmounts(current);
    const QMap<QString, double> before = radarAmounts(previous);
    QStringList titles;
    QList<double> currentValues;
    QList<double> previousValues;
    for (const QString& name : names) {
        currentValues.append(now.value(name));
        previousValues.append(before.value(name));
        // The title names what the category took over both periods together.
        titles.append(radarTitle(tr, name, now.value(name) + before.value(name)));
    }
    m_radar->setAxes(titles);
    m_radar->setDataSets({{MaterialColors::indigo, currentValues}, {MaterialColors::orange, previousValues}});
    inside->addWidget(m_radar);
    column->addWidget(card);
    column->addSpacing(16);
    auto* legend = new toolkit::charts::ChartLegend(this);
    legend->setObjectName(QStringLiteral("outlayRadarLegend"));
    legend->setEntries({{MaterialColors::indigo, tr.text(QStringLiteral("Joriy"))},
                        {MaterialColors::orange, tr.text(QStringLiteral("Oldingi"))}});
    column->addWidget(legend);
}

ProfitTotals ProfitTotals::of(const ProfitVsExpenseReportDto& report) {
    // The rows show whole so'm; the net shown is the difference of the two rows above it, not
    // the server's net rounded apart from them (2 333 012.5 - 9 253 000 would show one off).
    using toolkit::numbers::roundWhole;
    ProfitTotals shown{report};
    shown.netProfitCurrent = roundWhole(report.totalProfitCurrent) - roundWhole(report.totalExpenseCurrent);
    shown.netProfitPrevious = roundWhole(report.totalProfitPrevious) - roundWhole(report.totalExpensePrevious);
    return shown;
}

ProfitExpenseBarChart::ProfitExpenseBarChart(const Tr& tr, const AppNumberFormatter& format, const ProfitTotals& totals,
                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("profitBars"));
    auto* column = flushColumn(this, 16);
    auto* header = new QHBoxLayout;
    header->addWidget(chartsLabel(this, tr.text(QStringLiteral("profit_expense.total")), 16, QFont::Bold));
    header->addStretch(1);
    header->addWidget(changeBadge(
        this, QStringLiteral("profitOverallBadge"), tr.text(QStringLiteral("profit_expense.change_percent")),
        formattedPercent(format, totals.changePercent), totals.changePercent >= 0, totals.changePercent >= 0));
    column->addLayout(header);
    const CompareRowData rows[] = {
        {tr.text(QStringLiteral("profit_expense.labels.profit")), totals.totalProfitCurrent, totals.totalProfitPrevious,
         RowKind::profit},
        {tr.text(QStringLiteral("Xarajat")), totals.totalExpenseCurrent, totals.totalExpensePrevious, RowKind::expense},
        {tr.text(QStringLiteral("profit_expense.labels.net")), totals.netProfitCurrent, totals.netProfitPrevious,
         RowKind::net},
    };
    const QString names[] = {QStringLiteral("profit"), QStringLiteral("expense"), QStringLiteral("net")};
    for (int r = 0; r < 3; ++r) {
        const CompareRowData& data = rows[r];
        const QString stem = QStringLiteral("profitRow_") + names[r];
        auto* row = new QWidget(this);
        row->setObjectName(stem);
        auto* lines = flushColumn(row, 6);
        auto* first = new QHBoxLayout;
        first->addWidget(chartsLabel(row, data.label, 14, QFont::DemiBold));
        first->addStretch(1);
        first->addWidget(
            changeBadge(row, stem + QStringLiteral("Badge"), tr.text(QStringLiteral("statistics.change")),
                        changeText(data.previous, data.current, formattedPercent(format, data.changePercent())),
                        data.isGoodChange(), data.current >= data.previous));
        lines->addLayout(first);
        const double scale = data.maxAbs() == 0 ? 1.0 : data.maxAbs();
        lines->addWidget(profitBarLine(row, stem + QStringLiteral("Current"),
                                       tr.text(QStringLiteral("statistics.current")), barFraction(data.current, scale),
                                       MaterialColors::blue, data.current, format));
        lines->addWidget(
            profitBarLine(row, stem + QStringLiteral("Previous"), tr.text(QStringLiteral("statistics.previous")),
                          barFraction(data.previous, scale), MaterialColors::orange, data.previous, format));
        column->addWidget(row);
    }
    QFrame* divider = horizontalRule(this);
    divider->setFrameShadow(QFrame::Plain);
    column->addWidget(divider);
    auto* legend = new toolkit::charts::ChartLegend(this);
    legend->setObjectName(QStringLiteral("profitBarsLegend"));
    legend->setEntries({{MaterialColors::blue, tr.text(QStringLiteral("statistics.current"))},
                        {MaterialColors::orange, tr.text(QStringLiteral("statistics.previous"))}});
    column->addWidget(legend);
}

ProfitExpenseLineChart::ProfitExpenseLineChart(const Tr& tr, const AppNumberFormatter& format,
                                               const QList<DailyProfitExpenseDto>& current,
                                               const QList<DailyProfitExpenseDto>& previous, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("profitLineChart"));
    auto* column = flushColumn(this, 12);
    auto* scroll = framelessScroll(this, QStringLiteral("profitLineChartScroll"));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chart = new toolkit::charts::LineChart(scroll);
    m_chart->setObjectName(QStringLiteral("profitLineChartPlot"));
    m_chart->setChartHeight(400);
    m_chart->setPositionWidth(50);
    m_chart->setAxisRoom(0, 36);
    m_chart->setFilledTooltips(true);
    m_chart->setStraightLines(true);
    const auto [low, high] = profitValueRange(current, previous);
    m_chart->setValueRange(low, high);
    const qsizetype count = current.size();
    QList<double> currentNet;
    QList<double> previousNet;
    QList<double> currentExpense;
    for (const DailyProfitExpenseDto& day : current) {
        currentNet.append(day.netProfit);
        currentExpense.append(day.totalExpense);
    }
    for (qsizetype i = 0; i < std::min(count, previous.size()); ++i)
        previousNet.append(previous[i].netProfit);
    const QString currentText = tr.text(QStringLiteral("profit_expense.legend.current_net"));
    const QString previousText = tr.text(QStringLiteral("profit_expense.legend.previous_net"));
    const QString expenseText = tr.text(QStringLiteral("profit_expense.legend.expense"));
    m_chart->setSeries({{currentText, MaterialColors::blue, currentNet},
                        {previousText, MaterialColors::orange, previousNet},
                        {expenseText, MaterialColors::red, currentExpense}});
    m_chart->setTooltips([current, previous, format](int i) {
        QList<toolkit::charts::TooltipLine> lines;
        if (i < 0 || i >= current.size())
            return lines;
        lines.append({format.format(current[i].netProfit, 0), MaterialColors::blue});
        if (i < previous.size())
            lines.append({format.format(previous[i].netProfit, 0), MaterialColors::orange});
        lines.append({format.format(current[i].totalExpense, 0), MaterialColors::red});
        return lines;
    });
    m_chart->setPositionLabelLines([current, previous](int i) {
        QList<toolkit::charts::TooltipLine> lines;
        if (i < 0 || i >= current.size() || i >= previous.size())
            return lines;
        lines.append({dayLabel(current[i].date), MaterialColors::blue});
        lines.append({dayLabel(previous[i].date), MaterialColors::orange});
        return lines;
    });
    scroll->setWidget(m_chart);
    scroll->setMinimumHeight(400 + 20);
    column->addWidget(scroll);
    auto* legend = new toolkit::charts::ChartLegend(this);
    legend->setObjectName(QStringLiteral("profitLineLegend"));
    legend->setEntries({{MaterialColors::blue, currentText},
                        {MaterialColors::orange, previousText},
                        {MaterialColors::red, expenseText}});
    column->addWidget(legend);
}

}  // namespace kavsar::statistics
