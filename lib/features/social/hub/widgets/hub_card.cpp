#include "features/social/hub/widgets/hub_card.h"

#include "core/translation/tr.h"
#include "features/social/common/lines_label.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kavsar::social {

namespace {

constexpr int kRadius = 20;
constexpr int kWatermark = 92;

void whiteText(QWidget& widget, int pointSize, bool bold) {
    setPointFont(widget, pointSize, bold ? QFont::Bold : QFont::Normal);
    setTextColour(widget, Qt::white);
}

}  // namespace

HubCard::HubCard(const HubItem& item, const Tr& tr, std::function<void(const QString&)> tapped, QWidget* parent)
    : QWidget(parent),
      m_key(item.key),
      m_palette(item.palette),
      m_watermark(AppStyle::icon(item.icon, QColor(255, 255, 255, 46), kWatermark).pixmap(kWatermark, kWatermark)),
      m_tapped(std::move(tapped)) {
    setObjectName(QStringLiteral("hubCard_") + item.key);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    QColor glow = m_palette.shadow;
    glow.setAlpha(90);
    castShadow(*this, 18, 6, glow);

    auto* column = insetColumn(this, QMargins(18, 16, 18, 14), 6);
    auto* head = new QHBoxLayout();
    head->setSpacing(10);
    auto* badge = new QLabel(this);
    badge->setObjectName(QStringLiteral("hubCardBadge"));
    badge->setFixedSize(36, 36);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(AppStyle::icon(item.icon, Qt::white, 20).pixmap(20, 20));
    head->addWidget(badge, 0, Qt::AlignTop);
    m_title = new LinesLabel(QString(), 2, this);
    m_title->setObjectName(QStringLiteral("hubCardTitle"));
    whiteText(*m_title, 13, true);
    head->addWidget(m_title, 1);
    column->addLayout(head);
    m_subtitle = new LinesLabel(QString(), 2, this);
    m_subtitle->setObjectName(QStringLiteral("hubCardSubtitle"));
    whiteText(*m_subtitle, 10, false);
    column->addWidget(m_subtitle);
    column->addStretch(1);
    auto* enter = plainLabel(QString(), this, QStringLiteral("hubCardEnter"));
    whiteText(*enter, 10, true);
    column->addWidget(enter);

    const QString base = item.base();
    followLanguage(*this, tr, [this, &tr, base, enter] {
        m_title->setText(tr.text(base + QStringLiteral(".title")));
        m_subtitle->setText(tr.text(base + QStringLiteral(".subtitle")));
        enter->setText(tr.text(QStringLiteral("enter")) + QStringLiteral("  →"));
    });
}

QString HubCard::title() const {
    return m_title->text();
}

QString HubCard::subtitle() const {
    return m_subtitle->text();
}

void HubCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, underMouse() ? m_palette.from.lighter(108) : m_palette.from);
    gradient.setColorAt(1, m_palette.to);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(shape, gradient);
    painter.setClipPath(shape);
    painter.drawPixmap(width() - kWatermark + 14, -10, m_watermark);
    // The badge's translucent square.
    painter.setClipping(false);
    if (const QWidget* badge = findChild<QWidget*>(QStringLiteral("hubCardBadge"))) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 56));
        painter.drawRoundedRect(QRectF(badge->geometry()), 10, 10);
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRadius, kRadius);
    }
}

// The tap is handed on last, with copies: what it opens may delete this card.
void HubCard::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap = event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    QWidget::mouseReleaseEvent(event);
    if (!tap || !m_tapped)
        return;
    const auto tapped = m_tapped;
    const QString key = m_key;
    tapped(key);
}

void HubCard::keyPressEvent(QKeyEvent* event) {
    const int pressed = event->key();
    if (pressed != Qt::Key_Return && pressed != Qt::Key_Enter && pressed != Qt::Key_Space) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!m_tapped)
        return;
    const auto tapped = m_tapped;
    const QString key = m_key;
    tapped(key);
}

}  // namespace kavsar::social
