#include "shell/profile/widgets/referral_promo_card.h"

#include "core/translation/tr.h"
#include "kit/animation/vector_animation.h"
#include "kit/style/app_style.h"
#include "kit/style/surface.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/youtube_dialog_button.h"
#include "shell/profile/widgets/nearest_router.h"
#include "toolkit/router/router.h"

#include <QEasingCurve>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kavsar {

namespace {

constexpr int kPromoInner = 16;
constexpr int kPromoRadius = 18;
constexpr int kPromoWatermarkSize = 130;
constexpr int kPromoOverhang = 28;

// The promo text, faded in and grown about its centre from 90 % as the card first shows.
class PromoText : public QLabel {
public:
    explicit PromoText(QWidget* parent) : QLabel(parent) {
        setObjectName(QStringLiteral("referralPromoText"));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress) {
        m_progress = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(m_progress);
        const QPointF centre = QRectF(rect()).center();
        const qreal scale = 0.9 + 0.1 * m_progress;
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-centre);
        style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextWordWrap, palette(), isEnabled(),
                              text(), foregroundRole());
    }

private:
    qreal m_progress = 0;
};

QPushButton* promoCardButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    castShadow(*button, 4, 1, QColor(0, 0, 0, 60));
    return button;
}

}  // namespace

ReferralPromoPalette ReferralPromoPalette::standard() {
    return {QColor(0x3B, 0x82, 0xF6), QColor(0x1E, 0x40, 0xAF), QColor(0x0B, 0x1E, 0x5B)};
}

ReferralPromoCard::ReferralPromoCard(const Tr& tr, const QString& videoLink, const ReferralPromoPalette& palette,
                                     const QString& watermarkIcon, QWidget* parent)
    : QWidget(parent),
      m_videoLink(videoLink),
      m_palette(palette),
      m_watermark(watermarkIcon),
      m_reveal(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("referralPromoCard"));
    QColor shadowColour = palette.shadow;
    shadowColour.setAlphaF(0.35f);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(10, 14);
    shadow->setColor(shadowColour);
    setGraphicsEffect(shadow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPromoInner, kPromoInner, kPromoInner, kPromoInner);
    layout->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* text = new PromoText(this);
    bindText(*text, tr, QStringLiteral("referral.promo_text"));
    m_text = text;
    top->addWidget(text, 1);
    m_assistant = new VectorAnimationPlayer(QStringLiteral("assets/images/asist.json"), this);
    m_assistant->setObjectName(QStringLiteral("referralPromoAssistant"));
    m_assistant->setFixedSize(72, 72);
    top->addWidget(m_assistant, 0, Qt::AlignVCenter);
    layout->addLayout(top);
    layout->addSpacing(16);
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setObjectName(QStringLiteral("referralPromoDivider"));
    layout->addWidget(divider);
    layout->addSpacing(12);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* about = promoCardButton(QStringLiteral("referralAboutButton"), this);
    bindText(*about, tr, QStringLiteral("referral.about_button"));
    connect(about, &QPushButton::clicked, this, [this] {
        // A link without a video id plays nothing.
        if (YouTubeDialogButton::videoIdFromLink(m_videoLink))
            YouTubeDialogButton::showYouTubeDialog(this, m_videoLink);
    });
    auto* start = promoCardButton(QStringLiteral("referralStartButton"), this);
    bindText(*start, tr, QStringLiteral("referral.start_button"));
    connect(start, &QPushButton::clicked, this, [this] {
        if (toolkit::router::Router* router = nearestRouter(this))
            router->push(QString::fromLatin1(kSummaryLocation));
    });
    buttons->addWidget(about, 1);
    buttons->addWidget(start, 1);
    layout->addLayout(buttons);
    m_reveal->setDuration(2000);
    m_reveal->setEasingCurve(QEasingCurve::InOutCubic);
    m_reveal->setStartValue(0.0);
    m_reveal->setEndValue(1.0);
    connect(m_reveal, &QVariantAnimation::valueChanged, this,
            [text](const QVariant& value) { text->setProgress(value.toReal()); });
}

int ReferralPromoCard::animationSide(int innerWidth) {
    if (innerWidth < 360)
        return 72;
    if (innerWidth < 520)
        return 96;
    return 120;
}

int ReferralPromoCard::shownAnimationSide() const {
    return m_assistant->width();
}

qreal ReferralPromoCard::textProgress() const {
    return static_cast<const PromoText*>(m_text)->progress();
}

void ReferralPromoCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int side = animationSide(width() - 2 * kPromoInner);
    if (m_assistant->width() != side)
        m_assistant->setFixedSize(side, side);
}

void ReferralPromoCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_revealed)
        return;
    m_revealed = true;
    m_reveal->start();
}

void ReferralPromoCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    surface.addRoundedRect(QRectF(rect()), kPromoRadius, kPromoRadius);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, m_palette.first);
    gradient.setColorAt(1, m_palette.second);
    painter.fillPath(surface, gradient);
    painter.setClipPath(surface);
    const QPixmap watermark = AppStyle::icon(m_watermark, QColor(255, 255, 255, 15), kPromoWatermarkSize)
                                  .pixmap(kPromoWatermarkSize, kPromoWatermarkSize);
    painter.drawPixmap(width() - kPromoWatermarkSize + kPromoOverhang, -kPromoOverhang, watermark);
}

}  // namespace kavsar
