#include "features/reports/production/widgets/cost_usage_pie_chart.h"

#include "core/translation/tr.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/charts/chart_labels.h"
#include "toolkit/charts/chart_legend.h"
#include "toolkit/charts/ring_chart.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kavsar::reports {

CostUsagePieChart::CostUsagePieChart(QList<CostUsageDto> costs, MoneyFormatter money, const Tr& tr, QWidget* parent)
    : QFrame(parent), m_costs(std::move(costs)), m_money(std::move(money)) {
    setObjectName(QStringLiteral("costUsageCard"));
    auto* layout = paddedColumn(this, 16, 12);
    QLabel* heading = plainLabel(QString(), this, QStringLiteral("costUsageHeading"));
    heading->setProperty("heading", true);
    bindText(*heading, tr, QStringLiteral("production_reports.cost_breakdown"));
    layout->addWidget(heading);

    const QList<CostSlice> slices = costSlices(m_costs);
    QList<toolkit::charts::RingSection> sections;
    QList<toolkit::charts::LegendEntry> entries;
    for (qsizetype i = 0; i < m_costs.size(); ++i) {
        const CostUsageDto& cost = m_costs[i];
        const QString share = toolkit::charts::fixedNumber(slices[i].share, 1) + u'%';
        sections.append({cost.total, slices[i].color, slices[i].radius, {cost.name, m_money(cost.total), share}});
        entries.append({slices[i].color,
                        cost.name + QStringLiteral(": ") + m_money(cost.total) + QStringLiteral(" (") + share + u')'});
    }
    m_ring = new toolkit::charts::RingChart(this);
    m_ring->setObjectName(QStringLiteral("costRing"));
    m_ring->setHoleRadius(50);
    m_ring->setSections(std::move(sections));
    layout->addWidget(m_ring, 0, Qt::AlignHCenter);
    const QString total = m_money(costTotal(m_costs));
    followLanguage(*m_ring, tr, [this, &tr, total] {
        m_ring->setCentre(total, tr.text(QStringLiteral("production_reports.total_cost_label")));
    });
    m_legend = new toolkit::charts::ChartLegend(this);
    m_legend->setObjectName(QStringLiteral("costLegend"));
    m_legend->setEntries(std::move(entries));
    layout->addWidget(m_legend);
}

}  // namespace kavsar::reports
