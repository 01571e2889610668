#pragma once

// One product's card on the production report: its pieces produced, valid and invalid, its
// costs, and a button that opens its details.

#include "core/page_fwd.h"
#include "features/reports/production/models/production_figures.h"

#include <QFrame>

#include <functional>

namespace kavsar::reports {

class ProductionSummaryCard : public QFrame {
    Q_OBJECT

public:
    // `tr` must outlive the card.
    ProductionSummaryCard(const ProductionSummaryDto& summary, std::function<void()> onTap, MoneyFormatter money,
                          const Tr& tr, QWidget* parent = nullptr);

private:
    // A row of an icon, a label of `labelKey` with `argument` and a bold value.
    void buildStatRow(const QString& icon, const QColor& iconColor, const QString& labelKey, const QString& argument,
                      const QString& value, const QString& unitKey, const QString& objectName);

    const Tr& m_tr;
};

}  // namespace kavsar::reports
