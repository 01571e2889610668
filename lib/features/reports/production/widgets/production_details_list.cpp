#include "features/reports/production/widgets/production_details_list.h"

#include "core/translation/tr.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/charts/chart_legend.h"
#include "toolkit/charts/line_chart.h"
#include "toolkit/numbers/money.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kavsar::reports {

namespace {

QLabel* boldLabel(QWidget* parent, const QString& objectName, int pixels) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    setPixelFont(*label, pixels, QFont::Bold);
    return label;
}

}  // namespace

ProductionDetailsList::ProductionDetailsList(QList<ProductionDetailDto> runs, MoneyFormatter money,
                                             MoneyFormatter axisMoney, const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_runs(std::move(runs)),
      m_changes(unitPriceChanges(m_runs)),
      m_money(std::move(money)),
      m_axisMoney(std::move(axisMoney)),
      m_tr(tr) {
    setObjectName(QStringLiteral("productionDetailsList"));
    auto* layout = flushColumn(this, 0);
    QLabel* heading = boldLabel(this, QStringLiteral("productionRunsHeading"), 18);
    bindText(*heading, tr, QStringLiteral("production_reports.last_10_production_details"));
    layout->addWidget(heading);
    layout->addSpacing(16);
    const QList<RunChartSpec>& specs = runChartSpecs();
    for (int i = 0; i < specs.size(); ++i) {
        if (i > 0)
            layout->addSpacing(24);
        addChart(specs[i], i);
    }
    followLanguage(*this, tr, [this] {
        fillLegends();
        for (toolkit::charts::LineChart* chart : std::as_const(m_charts))
            chart->update();
    });
}

void ProductionDetailsList::addChart(const RunChartSpec& spec, int index) {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    QLabel* title = boldLabel(this, QStringLiteral("productionRunChartTitle_%1").arg(index), 16);
    bindText(*title, m_tr, spec.titleKey);
    layout->addWidget(title);
    layout->addSpacing(8);

    auto* chart = new toolkit::charts::LineChart;
    chart->setObjectName(QStringLiteral("productionRunChart_%1").arg(index));
    chart->setPositionWidth(kRunWidth);
    chart->setChartHeight(kChartHeight);
    chart->setAxisRoom(40, 36);
    QList<toolkit::charts::ChartSeries> series;
    for (const RunSeries& one : spec.series) {
        toolkit::charts::ChartSeries values{QString(), one.color, {}};
        values.values.reserve(m_runs.size());
        for (const ProductionDetailDto& run : std::as_const(m_runs))
            values.values.append(extractField(run, one.field, spec.isUnitPriceChart));
        series.append(std::move(values));
    }
    chart->setSeries(std::move(series));
    chart->setValueRange(0, chartTop(m_runs, spec));
    // The quantities chart is the one that plots no money.
    if (spec.isUnitPriceChart || index == 0)
        chart->setValueLabels(m_axisMoney);
    chart->setPositionLabels([this](int position) {
        return position >= 0 && position < m_runs.size() ? runDayLabel(m_runs[position].createdAt) : QString();
    });
    const bool unitPrice = spec.isUnitPriceChart;
    const QList<RunSeries> seriesSpecs = spec.series;
    chart->setTooltips([this, seriesSpecs, unitPrice](int position) {
        QList<toolkit::charts::TooltipLine> lines;
        if (position < 0 || position >= m_runs.size())
            return lines;
        for (const RunSeries& one : seriesSpecs) {
            const double value = extractField(m_runs[position], one.field, unitPrice);
            QString text = m_tr.text(one.labelKey) + QStringLiteral(": ") + m_money(value);
            if (unitPrice)
                text += changeSuffix(m_changes.value(position));
            lines.append({text, one.color});
        }
        return lines;
    });

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("productionRunChartScroll_%1").arg(index));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(chart);
    scroll->setFixedHeight(kChartHeight + scroll->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(scroll);
    layout->addSpacing(8);

    auto* legend = new toolkit::charts::ChartLegend(this);
    legend->setObjectName(QStringLiteral("productionRunLegend_%1").arg(index));
    layout->addWidget(legend);
    m_charts.append(chart);
    m_legends.append(legend);
}

void ProductionDetailsList::fillLegends() {
    const QList<RunChartSpec>& specs = runChartSpecs();
    for (int i = 0; i < specs.size() && i < m_legends.size(); ++i) {
        QList<toolkit::charts::LegendEntry> entries;
        for (const RunSeries& one : specs[i].series) {
            double total = 0.0;
            for (const ProductionDetailDto& run : std::as_const(m_runs))
                total += toolkit::numbers::roundMoney(extractField(run, one.field, specs[i].isUnitPriceChart));
            entries.append({one.color, m_tr.text(one.labelKey) + QStringLiteral(" = ") + m_money(total)});
        }
        m_legends[i]->setEntries(std::move(entries));
    }
}

}  // namespace kavsar::reports
