#pragma once

#include "core/page_fwd.h"

#include <QLabel>

class QVariantAnimation;

namespace kavsar::assistant {

// "Typing" followed by one, two and three dots in turn, each for 0.4 s, while the assistant
// waits for an answer; the animation goes with the line.
class TypingIndicator : public QLabel {
    Q_OBJECT

public:
    explicit TypingIndicator(const Tr& tr, QWidget* parent = nullptr);

    // The dots for an animation value from 0 up to 3: floor(value) + 1, at most three.
    static int dotsFor(double value);

private:
    void redraw();

    const Tr& m_tr;
    QVariantAnimation* m_animation = nullptr;
};

}  // namespace kavsar::assistant
