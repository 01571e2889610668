#include "shell/profile/widgets/action_3d_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

namespace kavsar {

namespace {

constexpr qreal kRadius = 16;
constexpr int kHeight = 52;
constexpr int kIconSize = 18;
constexpr qreal kPressedOffset = 1.5;
constexpr qreal kLightnessStep = 0.04;

void paintShadow(QPainter& painter, const QRectF& box, const QColor& colour, qreal dy, qreal blur) {
    // A soft shadow drawn as a few widening translucent outlines.
    const int steps = 4;
    for (int step = steps; step >= 1; --step) {
        QColor layer = colour;
        layer.setAlphaF(colour.alphaF() / steps);
        const qreal grow = blur * step / (2.0 * steps);
        QPainterPath path;
        path.addRoundedRect(box.translated(0, dy).adjusted(-grow, -grow, grow, grow), kRadius + grow, kRadius + grow);
        painter.fillPath(path, layer);
    }
}

}  // namespace

Action3DButton::Action3DButton(const QIcon& icon, const QString& label, const QLinearGradient& gradient,
                               std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      m_icon(icon),
      m_label(label),
      m_gradient(gradient),
      m_onTap(std::move(onTap)),
      m_animation(new QVariantAnimation(this)) {
    setMinimumHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(label);
    m_animation->setDuration(120);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_depth = value.toReal();
        update();
    });
}

QSize Action3DButton::sizeHint() const {
    return {240, kHeight};
}

QLinearGradient Action3DButton::tuneGradient(const QLinearGradient& gradient, bool hovered, bool pressed) {
    const qreal delta = pressed ? -kLightnessStep : hovered ? kLightnessStep : 0.0;
    QLinearGradient tuned = gradient;
    QGradientStops stops = gradient.stops();
    for (auto& stop : stops) {
        const QColor hsl = stop.second.toHsl();
        const qreal lightness = std::clamp(hsl.lightnessF() + delta, 0.0, 1.0);
        stop.second = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, hsl.alphaF());
    }
    tuned.setStops(stops);
    return tuned;
}

void Action3DButton::setLook(bool hovered, bool pressed) {
    const bool pressChanged = pressed != m_pressed;
    m_hovered = hovered;
    m_pressed = pressed;
    if (pressChanged) {
        m_animation->stop();
        m_animation->setStartValue(m_depth);
        m_animation->setEndValue(pressed ? 1.0 : 0.0);
        m_animation->start();
    }
    update();
}

void Action3DButton::enterEvent(QEnterEvent* event) {
    setLook(true, m_pressed);
    QWidget::enterEvent(event);
}

void Action3DButton::leaveEvent(QEvent* event) {
    setLook(false, false);
    QWidget::leaveEvent(event);
}

void Action3DButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        setLook(m_hovered, true);
    QWidget::mousePressEvent(event);
}

void Action3DButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool completed = m_pressed && rect().contains(event->position().toPoint());
    setLook(m_hovered, false);
    if (completed && m_onTap)
        m_onTap();
}

void Action3DButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(8, 4, -8, -10).translated(0, kPressedOffset * m_depth);
    if (m_pressed) {
        paintShadow(painter, box, QColor(0, 0, 0, 51), 3, 10);
    } else {
        paintShadow(painter, box, QColor(0, 0, 0, 61), 6, 14);
        paintShadow(painter, box, QColor(255, 255, 255, 20), -2, 6);
    }
    QLinearGradient fill = tuneGradient(m_gradient, m_hovered, m_pressed);
    fill.setStart(box.left(), box.center().y());
    fill.setFinalStop(box.right(), box.center().y());
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(path, fill);
    painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
    painter.drawPath(path);

    const QRectF content = box.adjusted(16, 0, -16, 0);
    const QRect iconBox(QPoint(int(content.left()), int(content.center().y()) - kIconSize / 2),
                        QSize(kIconSize, kIconSize));
    m_icon.paint(&painter, iconBox);
    QFont font = painter.font();
    font.setPointSize(16);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRectF textBox = content.adjusted(kIconSize + 10, 0, 0, 0);
    const QString shown = QFontMetrics(font).elidedText(m_label, Qt::ElideRight, int(textBox.width()));
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

}  // namespace kavsar
