#include "features/learning/service/watch_rules.h"

namespace kavsar::learning {

WatchStep WatchRules::observe(int position, int duration) {
    WatchStep step;
    if (!m_completed && position > m_furthest + kAllowedJump) {
        step.refused = true;
        step.seekTo = m_furthest;
        return step;
    }
    if (position > m_furthest)
        m_furthest = position;
    if (!m_completed && duration > 0 && position >= duration - kEndMargin) {
        m_completed = true;
        step.completedNow = true;
    }
    return step;
}

}  // namespace kavsar::learning
