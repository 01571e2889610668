#pragma once

namespace kavsar::learning {

// What the lesson page does with one report of the player.
struct WatchStep {
    // Sent back to this second: the employee jumped ahead of what they watched.
    bool refused = false;
    int seekTo = 0;
    // The video reached its end in this visit just now.
    bool completedNow = false;
};

// Watching a lesson without skipping ahead: the furthest second watched grows with playback,
// a jump more than 3 s past it is refused until the video has been completed once, and the
// video completes when playback comes within 5 s of its end.
class WatchRules {
public:
    explicit WatchRules(int startSecond) : m_furthest(startSecond) {}

    WatchStep observe(int position, int duration);
    int furthest() const { return m_furthest; }
    bool completed() const { return m_completed; }

    static constexpr int kAllowedJump = 3;
    static constexpr int kEndMargin = 5;

private:
    int m_furthest;
    bool m_completed = false;
};

}  // namespace kavsar::learning
