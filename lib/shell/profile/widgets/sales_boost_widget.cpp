#include "shell/profile/widgets/sales_boost_widget.h"

#include "core/translation/tr.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kavsar {

namespace {

constexpr int kImageSide = 150;
constexpr std::chrono::milliseconds kPerCharacter{100};
constexpr std::chrono::milliseconds kShortest{1000};
constexpr std::chrono::milliseconds kLongest{5000};

}  // namespace

AnimatedText::AnimatedText(const QString& text, QWidget* parent) : QLabel(parent), m_text(text) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::chrono::milliseconds AnimatedText::durationFor(qsizetype length) {
    const std::chrono::milliseconds typed(kPerCharacter.count() * length);
    return std::clamp(typed, kShortest, kLongest);
}

void AnimatedText::showProgress(double t) {
    const auto shown = static_cast<qsizetype>(std::floor(std::clamp(t, 0.0, 1.0) * m_text.size()));
    setText(m_text.left(shown));
}

void AnimatedText::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (m_animation)
        return;
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(static_cast<int>(durationFor(m_text.size()).count()));
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { showProgress(value.toDouble()); });
    showProgress(0);
    m_animation->start();
}

BouncingImage::BouncingImage(QWidget* parent) : QWidget(parent), m_animation(new QVariantAnimation(this)) {
    m_animation->setStartValue(0.95);
    m_animation->setKeyValueAt(0.5, 1.05);
    m_animation->setEndValue(0.95);
    m_animation->setDuration(2000);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_scale = value.toReal();
        update();
    });
}

void BouncingImage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_animation->start();
}

void BouncingImage::hideEvent(QHideEvent* event) {
    m_animation->stop();
    QWidget::hideEvent(event);
}

void BouncingImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
    const qreal side = std::min(width(), height());
    paintAssistant(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
}

void paintAssistant(QPainter& painter, const QRectF& box) {
    painter.save();
    painter.setPen(Qt::NoPen);
    const qreal unit = box.width() / 10;
    // The head, its face and the two eyes, with an antenna on top.
    const QRectF head(box.left() + 1.5 * unit, box.top() + 2.5 * unit, 7 * unit, 6 * unit);
    painter.setBrush(QColor(0x33, 0x7A, 0xFF));
    painter.drawRoundedRect(head, 2 * unit, 2 * unit);
    painter.drawRect(QRectF(head.center().x() - 0.2 * unit, box.top() + unit, 0.4 * unit, 1.5 * unit));
    painter.drawEllipse(QPointF(head.center().x(), box.top() + unit), 0.6 * unit, 0.6 * unit);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(head.adjusted(unit, unit, -unit, -unit), 1.5 * unit, 1.5 * unit);
    painter.setBrush(QColor(0x1E, 0x2A, 0x4A));
    painter.drawEllipse(QPointF(head.center().x() - 1.4 * unit, head.center().y()), 0.6 * unit, 0.6 * unit);
    painter.drawEllipse(QPointF(head.center().x() + 1.4 * unit, head.center().y()), 0.6 * unit, 0.6 * unit);
    painter.restore();
}

SalesBoostWidget::SalesBoostWidget(const Tr& tr, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("salesBoost"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setAlignment(Qt::AlignTop);
    auto* image = new BouncingImage(this);
    image->setFixedSize(kImageSide, kImageSide);
    row->addWidget(image, 0, Qt::AlignTop);
    row->addSpacing(20);
    auto* text = new AnimatedText(tr.text(QStringLiteral("sales_boost_recommendation")), this);
    text->setObjectName(QStringLiteral("salesBoostText"));
    row->addWidget(text, 1);
}

}  // namespace kavsar
