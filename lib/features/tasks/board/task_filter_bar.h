#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QToolButton;

namespace kavsar {
class Tr;
}

namespace kavsar::tasks {

using ChosenId = std::function<void(std::optional<QString>)>;

// A single choice among JSON objects, each shown by its value under `shownKey`, valued by its
// "id". While an id is chosen, even one that no entry has (the hint shows then), the frame is
// green and a red clear mark follows it; a click on the mark chooses none.
class CustomSelectDropdown : public QWidget {
    Q_OBJECT

public:
    CustomSelectDropdown(const QString& labelKey, const Tr& tr, QList<boost::json::object> items,
                         std::optional<QString> selected, ChosenId onChosen, const QString& shownKey,
                         const QString& icon, QWidget* parent = nullptr);

private:
    void showSelection();

    QList<boost::json::object> m_items;
    std::optional<QString> m_selected;
    ChosenId m_onChosen;
    QFrame* m_frame;
    QLabel* m_icon;
    QString m_iconName;
    QComboBox* m_combo;
    QToolButton* m_clear;
};

// The board's four filters side by side: branch, status, type and employee.
struct TaskFilters {
    QList<boost::json::object> branches, statuses, types, users;
    std::optional<QString> branchId, statusId, typeId, userId;
};

class TaskFilterBar : public QWidget {
    Q_OBJECT

public:
    TaskFilterBar(const TaskFilters& filters, const Tr& tr, ChosenId onBranch, ChosenId onStatus, ChosenId onType,
                  ChosenId onUser, QWidget* parent = nullptr);
};

}  // namespace kavsar::tasks
