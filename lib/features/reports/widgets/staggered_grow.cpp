#include "features/reports/widgets/staggered_grow.h"

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

namespace kavsar::reports {

StaggeredGrow::StaggeredGrow(QObject* parent, std::chrono::milliseconds length, std::chrono::milliseconds step)
    : QObject(parent), m_length(length), m_step(step) {}

StaggeredGrow::~StaggeredGrow() = default;

void StaggeredGrow::apply(QWidget* element, double value) {
    if (!element)
        return;
    if (value >= 1.0) {
        element->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    element->setMaximumHeight(int(std::floor(element->sizeHint().height() * value)));
}

void StaggeredGrow::start(const QList<QWidget*>& elements) {
    delete m_group;
    m_group = new QParallelAnimationGroup(this);
    m_elements.clear();
    m_animations.clear();
    for (qsizetype i = 0; i < elements.size(); ++i) {
        QWidget* element = elements[i];
        m_elements.append(element);
        apply(element, 0.0);
        auto* sequence = new QSequentialAnimationGroup(m_group);
        if (i > 0)
            sequence->addPause(int(delayOf(i).count()));
        auto* grow = new QVariantAnimation(sequence);
        grow->setDuration(int(m_length.count()));
        grow->setStartValue(0.0);
        grow->setEndValue(1.0);
        grow->setEasingCurve(QEasingCurve::InOutCubic);
        QPointer<QWidget> guarded(element);
        connect(grow, &QVariantAnimation::valueChanged, this,
                [guarded](const QVariant& value) { apply(guarded, value.toDouble()); });
        sequence->addAnimation(grow);
        m_animations.append(grow);
    }
    m_group->start();
}

double StaggeredGrow::valueOf(qsizetype index) const {
    if (index < 0 || index >= m_animations.size())
        return 0.0;
    const QVariantAnimation* grow = m_animations[index];
    if (grow->state() == QAbstractAnimation::Stopped)
        return grow->currentTime() >= grow->duration() ? 1.0 : 0.0;
    return grow->currentValue().toDouble();
}

}  // namespace kavsar::reports
