#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace kavsar::learning {

// Keeps at most `limit` embedded players alive among the cards of a list: a card is let in
// when its video is first played, and the card let in longest ago gives its player up (it
// shows its still header again). A card leaves when it disposes its player or goes away.
class PlayerPool {
public:
    explicit PlayerPool(int limit = 2) : m_limit(limit) {}

    void admit(QObject* owner, std::function<void()> giveUp);
    void leave(QObject* owner);
    int alive() const;

private:
    struct Member {
        QPointer<QObject> owner;
        std::function<void()> giveUp;
    };
    int m_limit;
    QList<Member> m_members;  // oldest first
};

}  // namespace kavsar::learning
