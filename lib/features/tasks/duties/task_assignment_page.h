#pragma once

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/tasks/duties/additional_task_service.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar::tasks {

// Picks employees of the business who are not yet responsible for the duty: a search on every
// keystroke, a selection kept across searches in the order it was made. Closes with the
// selected ids (accepted) or with nothing.
class AddUserDialog : public AppDialog {
    Q_OBJECT

public:
    AddUserDialog(AdditionalTaskService& service, QStringList assignedIds, const Tr& tr, QWidget* parent = nullptr);

    const QStringList& selectedIds() const { return m_selected; }
    const QList<SimpleUser>& results() const { return m_results; }

private:
    QCoro::Task<void> searchUsers(QString query);
    void toggleSelection(const QString& id);
    void showResults();

    AdditionalTaskService& m_service;
    QStringList m_assigned;
    const Tr& m_tr;
    bool m_loading = false;
    QList<SimpleUser> m_results;
    QStringList m_selected;
    quint64 m_generation = 0;
    QLineEdit* m_search;
    QStackedWidget* m_stack;
    QVBoxLayout* m_list;
    QPushButton* m_save;
};

// The employees responsible for one duty, removed one by one and added several at once.
class AssignmentSheet : public AppDialog {
    Q_OBJECT

public:
    AssignmentSheet(ApiClient& client, TaskWithCount task, const Tr& tr, std::function<void()> onChanged,
                    QWidget* parent = nullptr);

    const QList<SimpleUser>& users() const { return m_users; }
    bool loading() const { return m_loading; }

private:
    QCoro::Task<void> loadAssignedUsers();
    QCoro::Task<void> removeUser(QString userId);
    QCoro::Task<void> showAddUserDialog();
    void rebuild();
    void buildUserList();
    void buildEmptyState();

    AdditionalTaskService m_service;
    TaskWithCount m_task;
    const Tr& m_tr;
    std::function<void()> m_onChanged;
    QList<SimpleUser> m_users;
    bool m_loading = true;
    QVBoxLayout* m_body;
    QWidget* m_shown = nullptr;
};

// "Ma'sul shaxslar": the business's duties with how many employees are responsible for each;
// a duty opens its sheet.
class TaskAssignmentPage : public QWidget {
    Q_OBJECT

public:
    TaskAssignmentPage(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    const QList<TaskWithCount>& tasks() const { return m_tasks; }
    bool loading() const { return m_loading; }
    void openAssignmentSheet(const TaskWithCount& task);

private:
    QCoro::Task<void> loadTasks();
    void rebuild();

    ApiClient& m_client;
    const Tr& m_tr;
    AdditionalTaskService m_service;
    QList<TaskWithCount> m_tasks;
    bool m_loading = true;
    LatestLoad m_loads;
    // The failure view of the last read, while it is shown.
    QWidget* m_failure = nullptr;
    QStackedWidget* m_stack;
    QVBoxLayout* m_list;
};

}  // namespace kavsar::tasks
