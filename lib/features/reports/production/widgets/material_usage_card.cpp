#include "features/reports/production/widgets/material_usage_card.h"

#include "core/translation/tr.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/charts/chart_labels.h"
#include "toolkit/charts/gauges.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::reports {

MaterialUsageAnalysisCard::MaterialUsageAnalysisCard(QList<MaterialUsageDto> materials, MoneyFormatter money,
                                                     const Tr& tr, QWidget* parent)
    : QFrame(parent), m_materials(std::move(materials)), m_money(std::move(money)), m_tr(tr) {
    setObjectName(QStringLiteral("materialUsageCard"));
    if (m_materials.isEmpty()) {
        hide();
        return;
    }
    for (const MaterialUsageDto& material : std::as_const(m_materials)) {
        m_largestQuantity = std::max(m_largestQuantity, material.quantity);
        m_largestCost = std::max(m_largestCost, material.totalPrice);
    }
    auto* layout = paddedColumn(this, 16, 12);
    QLabel* heading = plainLabel(QString(), this, QStringLiteral("materialUsageHeading"));
    heading->setProperty("heading", true);
    bindText(*heading, tr, QStringLiteral("production_reports.raw_material_analysis"));
    layout->addWidget(heading);
    for (int i = 0; i < m_materials.size(); ++i)
        layout->addWidget(buildMaterialCard(m_materials[i], i));
}

QWidget* MaterialUsageAnalysisCard::buildMaterialCard(const MaterialUsageDto& material, int index) {
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("materialCard_%1").arg(index));
    card->setProperty("materialCard", true);
    auto* row = paddedRow(card, 12, 16);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    QLabel* name = plainLabel(material.name, card, QStringLiteral("materialName"));
    makeBold(*name);
    left->addWidget(name);

    QLabel* quantity = plainLabel(QString(), card, QStringLiteral("materialQuantity"));
    const double used = material.quantity;
    followLanguage(*quantity, m_tr, [this, quantity, used] {
        quantity->setText(withArgument(m_tr.text(QStringLiteral("production_reports.quantity_label")),
                                       toolkit::charts::fixedNumber(used, 2)));
    });
    left->addWidget(quantity);
    auto* quantityBar = new toolkit::charts::FillBar(card);
    quantityBar->setObjectName(QStringLiteral("materialQuantityBar"));
    quantityBar->setFraction(toolkit::charts::fillFraction(material.quantity, m_largestQuantity));
    left->addWidget(quantityBar);

    QLabel* amount = plainLabel(QString(), card, QStringLiteral("materialAmount"));
    const QString cost = m_money(material.totalPrice);
    followLanguage(*amount, m_tr, [this, amount, cost] {
        amount->setText(withArgument(m_tr.text(QStringLiteral("production_reports.total_amount_label")), cost) + u' ' +
                        m_tr.text(QStringLiteral("production_reports.unit_currency")));
    });
    left->addWidget(amount);
    auto* costBar = new toolkit::charts::FillBar(card);
    costBar->setObjectName(QStringLiteral("materialAmountBar"));
    costBar->setColor(QColor::fromRgba(0xFF4CAF50));
    costBar->setFraction(toolkit::charts::fillFraction(material.totalPrice, m_largestCost));
    left->addWidget(costBar);
    row->addLayout(left, 1);

    auto* gauge = new toolkit::charts::CircularGauge(card);
    gauge->setObjectName(QStringLiteral("materialShare"));
    gauge->setDiameter(72);
    gauge->setColor(materialShareColor(material.percentage));
    gauge->setFraction(material.percentage / 100);
    gauge->setText(toolkit::charts::fixedNumber(material.percentage, 1) + u'%');
    row->addWidget(gauge, 0, Qt::AlignVCenter);
    return card;
}

}  // namespace kavsar::reports
