#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar::tasks {

// The card of one task: its name, the status chip, the server's completion, and the buttons
// to view it, move it to another status (a menu of the branch's statuses) and delete it.
// Named "taskCard_" + the task's id.
class TaskCard : public QFrame {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> onDelete;
        std::function<void(const QString& statusId)> onStatusChange;
        std::function<void()> onView;
    };

    TaskCard(boost::json::object task, QList<boost::json::object> statuses, const Tr& tr, Actions actions,
             QWidget* parent = nullptr);

    const boost::json::object& task() const { return m_task; }
    // The status menu's entries as (id, name), in the statuses' order.
    QList<std::pair<QString, QString>> statusChoices() const;

private:
    void showStatusMenu();

    boost::json::object m_task;
    QList<boost::json::object> m_statuses;
    Actions m_actions;
};

// The text form of the card's fields, as the card shows them.
QString taskCardName(const boost::json::object& task, const Tr& tr);
QString taskCardStatus(const boost::json::object& task, const Tr& tr);
// "completionPercent", 0 when absent or not a number.
double taskCompletionPercent(const boost::json::object& task);

}  // namespace kavsar::tasks
