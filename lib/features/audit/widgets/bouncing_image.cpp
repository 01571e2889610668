#include "features/audit/widgets/bouncing_image.h"

#include "kit/animation/vector_animation.h"

#include <QVariantAnimation>

namespace kavsar::audit {

namespace {

constexpr int kFigureSide = 150;

}  // namespace

BouncingImage::BouncingImage(const QString& assetPath, QWidget* parent)
    : QWidget(parent), m_player(new VectorAnimationPlayer(assetPath, this)), m_slide(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("bouncingImage"));
    setFixedSize(kFigureSide, kFigureSide);
    m_slide->setStartValue(-0.03);
    m_slide->setEndValue(0.03);
    m_slide->setDuration(1000);
    m_slide->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { place(value.toDouble()); });
    // Forward and back without end.
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        m_slide->setDirection(m_slide->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                  : QAbstractAnimation::Forward);
        m_slide->start();
    });
    place(m_offset);
}

void BouncingImage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_slide->state() == QAbstractAnimation::Paused)
        m_slide->resume();
    else if (m_slide->state() == QAbstractAnimation::Stopped)
        m_slide->start();
}

void BouncingImage::hideEvent(QHideEvent* event) {
    if (m_slide->state() == QAbstractAnimation::Running)
        m_slide->pause();
    QWidget::hideEvent(event);
}

void BouncingImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(m_offset);
}

void BouncingImage::place(double offset) {
    m_offset = offset;
    m_player->setGeometry(0, static_cast<int>(offset * height()), width(), height());
}

}  // namespace kavsar::audit
