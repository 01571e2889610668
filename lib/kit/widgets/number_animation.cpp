#include "kit/widgets/number_animation.h"

#include <QVariantAnimation>

namespace kavsar {

namespace {

QVariantAnimation* timedAnimation(QObject* owner, int durationMs, QEasingCurve curve) {
    auto* animation = new QVariantAnimation(owner);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    return animation;
}

void follow(QVariantAnimation* animation, QObject* owner, std::function<void(double)> step) {
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
                     [step = std::move(step)](const QVariant& value) { step(value.toDouble()); });
}

}  // namespace

QVariantAnimation* numberAnimation(QObject* owner, int durationMs, QEasingCurve curve,
                                   std::function<void(double)> step) {
    QVariantAnimation* animation = timedAnimation(owner, durationMs, curve);
    follow(animation, owner, std::move(step));
    return animation;
}

void animateNumber(QObject* owner, int durationMs, QEasingCurve curve, double from, double to,
                   std::function<void(double)> step) {
    QVariantAnimation* animation = timedAnimation(owner, durationMs, curve);
    // Set before `step` follows: setting them may report a value, which the caller has not asked for.
    animation->setStartValue(from);
    animation->setEndValue(to);
    follow(animation, owner, std::move(step));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace kavsar
