#include "features/social/hub/widgets/social_sales_entry_card.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::social {

namespace {

constexpr int kEntryWatermark = 88;

}  // namespace

SocialSalesEntryCard::SocialSalesEntryCard(const Tr& tr, HubPalette palette, QString icon, int minimumHeight,
                                           std::function<void()> open, QWidget* parent)
    : QWidget(parent),
      m_palette(palette),
      m_watermark(
          AppStyle::icon(icon, QColor(255, 255, 255, 50), kEntryWatermark).pixmap(kEntryWatermark, kEntryWatermark)),
      m_open(std::move(open)) {
    setObjectName(QStringLiteral("socialSalesEntryCard"));
    setMinimumHeight(minimumHeight);
    setCursor(Qt::PointingHandCursor);
    QColor glow = m_palette.shadow;
    glow.setAlpha(100);
    castShadow(*this, 18, 6, glow);
    auto* column = insetColumn(this, 18, 16, 6);
    auto* title = plainLabel(QString(), this, QStringLiteral("socialSalesTitle"), LabelWrap::Words);
    bindText(*title, tr, QStringLiteral("social_sales.title"));
    auto* subtitle = plainLabel(QString(), this, QStringLiteral("socialSalesSubtitle"), LabelWrap::Words);
    bindText(*subtitle, tr, QStringLiteral("social_sales.subtitle"));
    auto* enter = translatedButton(tr, QStringLiteral("social_sales.enter"), this, QStringLiteral("socialSalesEnter"));
    connect(enter, &QPushButton::clicked, this, [this] {
        if (m_open) {
            const auto open = m_open;
            open();
        }
    });
    column->addWidget(title);
    column->addWidget(subtitle);
    column->addStretch(1);
    column->addWidget(enter);
}

void SocialSalesEntryCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, m_palette.from);
    gradient.setColorAt(1, m_palette.to);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 18, 18);
    painter.fillPath(shape, gradient);
    painter.setClipPath(shape);
    painter.drawPixmap(width() - kEntryWatermark + 10, -8, m_watermark);
}

void SocialSalesEntryCard::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap = event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    QWidget::mouseReleaseEvent(event);
    if (tap && m_open) {
        const auto open = m_open;
        open();
    }
}

}  // namespace kavsar::social
