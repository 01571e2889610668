#include "features/reports/supplier_debt/modern_analytics_card.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/reports/models/report_values.h"
#include "features/reports/supplier_debt/purchase_analytics_service.h"
#include "features/reports/widgets/report_widgets.h"
#include "kit/style/app_style.h"
#include "kit/style/shown_units.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kavsar::reports {

namespace {

constexpr int kTileRingRadius = 30;
constexpr int kTileRingWidth = 6;

QColor withAlpha(QColor colour, float alpha) {
    colour.setAlphaF(alpha);
    return colour;
}

}  // namespace

AnalyticsRings analyticsRings(const PurchaseAnalyticsResponseDto& result) {
    AnalyticsRings rings;
    if (result.totalSum > 0) {
        rings.paid = std::clamp(result.paidSum / result.totalSum, 0.0, 1.0);
        rings.debt = std::clamp(result.debtSum / result.totalSum, 0.0, 1.0);
    }
    rings.count = result.purchaseCount > 0 ? 1.0 : 0.0;
    return rings;
}

QString analyticsMoney(const Tr& tr, const AppNumberFormatter& money, double amount) {
    return money.format(amount) + u' ' + ShownUnits::som(tr);
}

AnalyticsTile::AnalyticsTile(QColor colour, const QString& icon, double fraction, QWidget* parent)
    : QWidget(parent),
      m_colour(std::move(colour)),
      m_fraction(std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0) {
    castShadow(*this, 6, 4, withAlpha(m_colour, 0.3f));
    auto* row = paddedRow(this, 16, 16);
    auto* glyph = m_icon = new QLabel(this);
    glyph->setObjectName(QStringLiteral("analyticsIcon"));
    AppStyle::setIcon(*glyph, icon, Qt::white, 24);
    // The ring is painted around the icon: the icon's box is the ring's.
    glyph->setFixedSize(2 * kTileRingRadius + kTileRingWidth, 2 * kTileRingRadius + kTileRingWidth);
    glyph->setAlignment(Qt::AlignCenter);
    row->addWidget(glyph);
}

void AnalyticsTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    fill.setColorAt(0.0, withAlpha(m_colour, 0.9f));
    fill.setColorAt(1.0, withAlpha(m_colour, 0.7f));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
    // The ring stands around the icon.
    const QPointF centre = QRectF(m_icon->geometry()).center();
    const QRectF ring(centre.x() - kTileRingRadius, centre.y() - kTileRingRadius, 2 * kTileRingRadius,
                      2 * kTileRingRadius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(Qt::white, 0.24f), kTileRingWidth));
    painter.drawEllipse(ring);
    if (m_fraction > 0) {
        painter.setPen(QPen(Qt::white, kTileRingWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, 90 * 16, -int(std::round(m_fraction * 360 * 16)));
    }
}

ModernAnalyticsCard::ModernAnalyticsCard(const Tr& tr, const AppNumberFormatter& money,
                                         const std::optional<PurchaseAnalyticsResponseDto>& result, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("modernAnalyticsCard"));
    auto* column = flushColumn(this, 12);
    if (!result)
        return;
    const AnalyticsRings rings = analyticsRings(*result);
    struct Tile {
        const char* name;
        const char* icon;
        const char* key;
        double ring;
        QString value;
        QRgb colour;
    };
    const Tile tiles[] = {
        {"analyticsTotal", "monetization_on", "report_purchase.total_purchases", rings.total,
         analyticsMoney(tr, money, result->totalSum), 0xFF2196F3},
        {"analyticsPaid", "payment", "report_purchase.paid_purchases", rings.paid, analyticsMoney(tr, money, result->paidSum),
         0xFFFFAB40},
        {"analyticsDebt", "account_balance_wallet", "report_purchase.remaining_debt", rings.debt,
         analyticsMoney(tr, money, result->debtSum), 0xFFFF5252},
        {"analyticsCount", "shopping_cart", "report_purchase.purchase_count", rings.count,
         QString::number(result->purchaseCount), 0xFF4CAF50},
    };
    for (const Tile& tile : tiles) {
        auto* card = new AnalyticsTile(QColor::fromRgba(tile.colour), QString::fromLatin1(tile.icon), tile.ring, this);
        card->setObjectName(QString::fromLatin1(tile.name));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        QLabel* label =
            reports::reportLabel(card, QStringLiteral("analyticsLabel"), 14, false, withAlpha(Qt::white, 0.7f));
        bindText(*label, tr, QString::fromLatin1(tile.key));
        texts->addWidget(label);
        QLabel* value = reports::reportLabel(card, QStringLiteral("analyticsValue"), 18, true, Qt::white);
        value->setText(tile.value);
        texts->addWidget(value);
        static_cast<QHBoxLayout*>(card->layout())->addLayout(texts, 1);
        column->addWidget(card);
    }
}

}  // namespace kavsar::reports
