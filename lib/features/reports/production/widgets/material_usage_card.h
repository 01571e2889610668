#pragma once

// The raw materials a product's runs used: per material its amount and cost against the
// largest of the list, and its share as a gauge.

#include "core/page_fwd.h"
#include "features/reports/production/models/production_figures.h"

#include <QFrame>
#include <QList>

namespace kavsar::reports {

class MaterialUsageAnalysisCard : public QFrame {
    Q_OBJECT

public:
    // `tr` must outlive the card. An empty list leaves the card hidden, heading and all.
    MaterialUsageAnalysisCard(QList<MaterialUsageDto> materials, MoneyFormatter money, const Tr& tr,
                              QWidget* parent = nullptr);

    // The largest quantity and cost of the list, never below 0.
    double largestQuantity() const { return m_largestQuantity; }
    double largestCost() const { return m_largestCost; }

private:
    QWidget* buildMaterialCard(const MaterialUsageDto& material, int index);

    QList<MaterialUsageDto> m_materials;
    MoneyFormatter m_money;
    const Tr& m_tr;
    double m_largestQuantity = 0.0;
    double m_largestCost = 0.0;
};

}  // namespace kavsar::reports
