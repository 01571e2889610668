#include "features/reports/production/widgets/production_summary_card.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::reports {

namespace {

// The card's heading on a blue gradient.
class CardHeading : public QWidget {
public:
    CardHeading(const QString& text, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("productionCardHeading"));
        auto* layout = insetRow(this, 16, 12);
        QLabel* label = plainLabel(text, this, QStringLiteral("productionCardName"), LabelWrap::Words);
        setPixelFont(*label, 16, QFont::Bold);
        setTextColour(*label, Qt::white);
        layout->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor::fromRgba(0xFF1E88E5));
        gradient.setColorAt(1, QColor::fromRgba(0xFF42A5F5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(rect(), 10, 10);
    }
};

}  // namespace

ProductionSummaryCard::ProductionSummaryCard(const ProductionSummaryDto& summary, std::function<void()> onTap,
                                             MoneyFormatter money, const Tr& tr, QWidget* parent)
    : QFrame(parent), m_tr(tr) {
    setObjectName(QStringLiteral("productionSummaryCard"));
    auto* layout = insetColumn(this, QMargins(0, 0, 0, 12), 6);
    layout->addWidget(new CardHeading(QStringLiteral("📦 ") + summary.productName, this));

    const QString piece = QStringLiteral("production_reports.unit_piece");
    const QString currency = QStringLiteral("production_reports.unit_currency");
    const QString total = quantityText(summary.totalQuantity);
    const QString valid = quantityText(summary.quantity);
    const QString invalid = quantityText(summary.invalid);
    buildStatRow(QStringLiteral("inventory"), AppColors::primary, QStringLiteral("production_reports.total_quantity"),
                 total, total, piece, QStringLiteral("productionTotalQuantity"));
    buildStatRow(QStringLiteral("check_circle"), QColor::fromRgba(0xFF4CAF50),
                 QStringLiteral("production_reports.valid"), valid, valid, piece, QStringLiteral("productionValid"));
    buildStatRow(QStringLiteral("cancel"), QColor::fromRgba(0xFFF44336), QStringLiteral("production_reports.invalid"),
                 invalid, invalid, piece, QStringLiteral("productionInvalid"));
    QFrame* divider = horizontalRule(this);
    divider->setObjectName(QStringLiteral("productionCardDivider"));
    layout->addWidget(divider);
    const QString content = money(summary.contentPrice);
    const QString cost = money(summary.cost);
    const QString price = money(summary.totalPrice);
    buildStatRow(QStringLiteral("money"), QColor::fromRgba(0xFFFF9800),
                 QStringLiteral("production_reports.raw_material_cost"), content, content, currency,
                 QStringLiteral("productionContentPrice"));
    buildStatRow(QStringLiteral("money_off"), QColor::fromRgba(0xFF9C27B0),
                 QStringLiteral("production_reports.total_cost"), cost, cost, currency,
                 QStringLiteral("productionCost"));
    buildStatRow(QStringLiteral("price_change"), QColor::fromRgba(0xFF4CAF50),
                 QStringLiteral("production_reports.total_price"), price, price, currency,
                 QStringLiteral("productionTotalPrice"));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 6, 16, 0);
    buttons->addStretch();
    QPushButton* view = translatedButton(tr, QStringLiteral("view"), this, QStringLiteral("productionViewDetails"),
                                         QStringLiteral("primary"), QStringLiteral("visibility"));
    connect(view, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    buttons->addWidget(view);
    layout->addLayout(buttons);
}

void ProductionSummaryCard::buildStatRow(const QString& icon, const QColor& iconColor, const QString& labelKey,
                                         const QString& argument, const QString& value, const QString& unitKey,
                                         const QString& objectName) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    QLabel* glyph = iconGlyph(this, icon, iconColor, 20);
    row->addWidget(glyph);
    QLabel* label = plainLabel(QString(), this, objectName + QStringLiteral("Label"));
    QLabel* shown = plainLabel(QString(), this, objectName + QStringLiteral("Value"));
    makeBold(*shown);
    followLanguage(*label, m_tr, [this, label, shown, labelKey, argument, value, unitKey] {
        label->setText(withArgument(m_tr.text(labelKey), argument));
        shown->setText(value + u' ' + m_tr.text(unitKey));
    });
    row->addWidget(label, 1);
    row->addWidget(shown);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

}  // namespace kavsar::reports
