#pragma once

#include "features/tasks/goals/task_goal_models.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar::tasks {

// A user of the branch as the bonus blocks pick them.
struct TaskUserChoice {
    QString id;
    QString label;
    bool operator==(const TaskUserChoice&) const = default;
};

// The bonus blocks: one card per block (its users, its price, whether the price is for each
// user, a delete button) and a button that adds a block. Holds no blocks of its own: the page
// owns them and hands them back after every change.
class TaskPriceSection : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void()> addBlock;
        std::function<void(int)> removeBlock;
        std::function<void(int, QStringList)> setUsers;
        std::function<void(int, QString)> setPrice;
        std::function<void(int, bool)> setEach;
    };

    TaskPriceSection(const Tr& tr, Callbacks callbacks, QWidget* parent = nullptr);

    // `priceTexts` are what each card's price input holds, so a card keeps its own text when a
    // block above it is deleted.
    void show(const QList<TaskPriceItem>& blocks, const QStringList& priceTexts, const QList<TaskUserChoice>& users,
              bool multiSelect);

private:
    void render();

    const Tr& m_tr;
    Callbacks m_callbacks;
    QVBoxLayout* m_cards;
    QList<TaskPriceItem> m_blocks;
    QStringList m_priceTexts;
    QList<TaskUserChoice> m_users;
    bool m_multiSelect = true;
    bool m_shownOnce = false;
};

}  // namespace kavsar::tasks
