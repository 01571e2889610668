#include "features/learning/lessons/player_pool.h"

namespace kavsar::learning {

void PlayerPool::admit(QObject* owner, std::function<void()> giveUp) {
    leave(owner);
    while (m_members.size() >= m_limit && !m_members.isEmpty()) {
        const Member oldest = m_members.takeFirst();
        if (oldest.owner && oldest.giveUp)
            oldest.giveUp();
    }
    m_members.append({owner, std::move(giveUp)});
}

void PlayerPool::leave(QObject* owner) {
    m_members.removeIf([owner](const Member& member) { return !member.owner || member.owner == owner; });
}

int PlayerPool::alive() const {
    int count = 0;
    for (const Member& member : m_members)
        count += member.owner ? 1 : 0;
    return count;
}

}  // namespace kavsar::learning
