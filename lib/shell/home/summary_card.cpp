#include "shell/home/summary_card.h"

#include "kit/widgets/translated_text.h"
#include "shell/home/widgets/animated_pie_chart.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar {

SummaryCard::SummaryCard(const Tr& tr, QWidget* parent) : QFrame(parent), m_tr(tr) {
    setObjectName(QStringLiteral("summaryCard"));
    setStyleSheet(QStringLiteral("#summaryCard { background: white; border-radius: 16px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* caption = new QLabel(QStringLiteral("UZS"), this);
    caption->setObjectName(QStringLiteral("summaryCaption"));
    caption->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    layout->addWidget(caption);
    m_body = new QStackedWidget(this);
    m_empty = new QLabel(m_body);
    bindText(*m_empty, tr, QStringLiteral("Ma'lumot topilmadi"));
    m_empty->setObjectName(QStringLiteral("summaryEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFixedHeight(200);
    m_empty->setStyleSheet(QStringLiteral("color: grey;"));
    m_body->addWidget(m_empty);
    layout->addWidget(m_body);
    setTotals({});
}

void SummaryCard::setTotals(const Totals& totals) {
    if (totals.isEmpty()) {
        m_body->setCurrentWidget(m_empty);
        m_body->setFixedHeight(200);
        return;
    }
    if (!m_chart) {
        m_chart = new AnimatedPieChart(m_tr, m_body);
        m_chart->setScale(m_entrance);
        m_body->addWidget(m_chart);
    }
    const double net = std::round((totals.profit - totals.expenses) * 100.0) / 100.0;
    m_chart->setFigures(totals.sales, totals.profit, totals.expenses, net);
    m_body->setFixedHeight(m_chart->minimumHeight());
    m_body->setCurrentWidget(m_chart);
}

void SummaryCard::setEntrance(qreal value) {
    m_entrance = value;
    if (m_chart)
        m_chart->setScale(value);
}

bool SummaryCard::showsChart() const {
    return m_chart && m_body->currentWidget() == m_chart;
}

}  // namespace kavsar
