#include "shell/home/summary_card.h"

#include "kit/widgets/translated_text.h"
#include "shell/home/widgets/animated_pie_chart.h"
#include "toolkit/numbers/money.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kavsar {

using toolkit::numbers::roundWhole;

SummaryCard::SummaryCard(const Tr& tr, const NumberFormatStore& formats, QWidget* parent)
    : QFrame(parent), m_tr(tr), m_formats(formats) {
    setObjectName(QStringLiteral("summaryCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* caption = new QLabel(QStringLiteral("UZS"), this);
    caption->setObjectName(QStringLiteral("summaryCaption"));
    layout->addWidget(caption);
    // One of the two is shown; the card is as tall as that one, which the chart changes with
    // its width and figures.
    m_empty = new QLabel(this);
    bindText(*m_empty, tr, QStringLiteral("Ma'lumot topilmadi"));
    m_empty->setObjectName(QStringLiteral("summaryEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFixedHeight(200);
    layout->addWidget(m_empty);
    m_body = layout;
    setTotals({});
}

void SummaryCard::setTotals(const Totals& totals) {
    if (totals.isEmpty()) {
        if (m_chart)
            m_chart->hide();
        m_empty->show();
        return;
    }
    if (!m_chart) {
        m_chart = new AnimatedPieChart(m_tr, m_formats, this);
        m_chart->setScale(m_entrance);
        m_body->addWidget(m_chart);
    }
    // The legend shows whole so'm: the net is the difference of the two amounts it shows.
    const double net = roundWhole(totals.profit) - roundWhole(totals.expenses);
    m_chart->setFigures(totals.sales, totals.profit, totals.expenses, net);
    m_empty->hide();
    m_chart->show();
}

void SummaryCard::setEntrance(qreal value) {
    m_entrance = value;
    if (m_chart)
        m_chart->setScale(value);
}

bool SummaryCard::showsChart() const {
    return m_chart && !m_chart->isHidden();
}

}  // namespace kavsar
