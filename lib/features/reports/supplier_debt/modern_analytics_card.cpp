#include "features/reports/supplier_debt/modern_analytics_card.h"

#include "core/translation/tr.h"
#include "features/reports/models/report_values.h"
#include "features/reports/supplier_debt/purchase_analytics.h"
#include "features/reports/widgets/report_widgets.h"
#include "kit/style/app_colors.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QLabel>

#include <algorithm>

namespace kavsar::reports {

AnalyticsRings analyticsRings(const PurchaseAnalyticsResponseDto& result) {
    AnalyticsRings rings;
    if (result.totalSum > 0) {
        rings.paid = std::clamp(result.paidSum / result.totalSum, 0.0, 1.0);
        rings.debt = std::clamp(result.debtSum / result.totalSum, 0.0, 1.0);
    }
    rings.count = result.purchaseCount > 0 ? 1.0 : 0.0;
    return rings;
}

ModernAnalyticsCard::ModernAnalyticsCard(const Tr& tr, const std::optional<PurchaseAnalyticsResponseDto>& result,
                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("modernAnalyticsCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (!result)
        return;
    const AnalyticsRings rings = analyticsRings(*result);
    const QString som = QStringLiteral(" so'm");
    struct Tile {
        const char* name;
        const char* key;
        double ring;
        QString value;
        QColor colour;
    };
    const Tile tiles[] = {
        {"analyticsTotal", "report_purchase.total_purchases", rings.total, uzMoney(result->totalSum) + som,
         AppColors::primary},
        {"analyticsPaid", "report_purchase.paid_purchases", rings.paid, uzMoney(result->paidSum) + som,
         QColor(0x2E, 0x7D, 0x32)},
        {"analyticsDebt", "report_purchase.remaining_debt", rings.debt, uzMoney(result->debtSum) + som,
         QColor(0xD3, 0x2F, 0x2F)},
        {"analyticsCount", "report_purchase.purchase_count", rings.count, QString::number(result->purchaseCount),
         QColor(0xF5, 0x7C, 0x00)},
    };
    for (const Tile& tile : tiles) {
        auto* card = new RoundedPanel(AppColors::white, this);
        card->setObjectName(QString::fromLatin1(tile.name));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(14, 10, 14, 10);
        row->setSpacing(14);
        auto* ring = new RingGauge(tile.colour, 48, card);
        ring->setObjectName(QStringLiteral("analyticsRing"));
        ring->setFill(tile.ring);
        row->addWidget(ring);
        auto* texts = new QVBoxLayout;
        QLabel* label = reportLabel(card, QStringLiteral("analyticsLabel"), 13, false, AppColors::mutedText);
        bindText(*label, tr, QString::fromLatin1(tile.key));
        texts->addWidget(label);
        QLabel* value = reportLabel(card, QStringLiteral("analyticsValue"), 17, true);
        value->setText(tile.value);
        texts->addWidget(value);
        row->addLayout(texts, 1);
        column->addWidget(card);
    }
}

}  // namespace kavsar::reports
