#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>

class QParallelAnimationGroup;
class QVariantAnimation;

namespace kavsar::reports {

// Figures that grow into place one after another: element i starts `step` × i after the
// start and grows over `length` with an ease-in-out curve from nothing to its full height.
// Until a set is started the elements stay folded.
class StaggeredGrow : public QObject {
public:
    explicit StaggeredGrow(QObject* parent = nullptr, std::chrono::milliseconds length = std::chrono::milliseconds(500),
                           std::chrono::milliseconds step = std::chrono::milliseconds(150));
    ~StaggeredGrow() override;

    // Folds `elements` and starts a new set over them; the previous set is dropped.
    void start(const QList<QWidget*>& elements);
    qsizetype size() const { return m_elements.size(); }
    // When element i begins to grow, counted from the start.
    std::chrono::milliseconds delayOf(qsizetype index) const { return m_step * index; }
    std::chrono::milliseconds lengthOf() const { return m_length; }
    // The share of its full height element i has now.
    double valueOf(qsizetype index) const;

private:
    static void apply(QWidget* element, double value);

    std::chrono::milliseconds m_length;
    std::chrono::milliseconds m_step;
    QList<QPointer<QWidget>> m_elements;
    QList<QVariantAnimation*> m_animations;
    QParallelAnimationGroup* m_group = nullptr;
};

}  // namespace kavsar::reports
