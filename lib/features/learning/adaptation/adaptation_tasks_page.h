#pragma once

#include "core/page_fwd.h"
#include "features/learning/adaptation/adaptation_task_service.h"
#include "features/staff/models/staff_models.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>
#include <optional>

namespace kavsar::learning {

// The adaptation plan of every position: tasks by day, filtered by position, added, edited
// and deleted; after each change the list is read again from the server.
class AdaptationTasksPage : public QWidget {
    Q_OBJECT

public:
    AdaptationTasksPage(const Tr& tr, ApiClient& client, QString businessId, QWidget* parent = nullptr);

    QCoro::Task<void> loadTasks();
    const QList<AdaptationTaskDto>& tasks() const { return m_tasks; }
    const QList<staff::RoleModel>& positions() const { return m_positions; }
    // Opens the task dialog: a new task, or `task` to edit.
    void openTaskDialog(std::optional<AdaptationTaskDto> task);

    // An error as the page's bar shows it: its first 100 characters and "..." when longer.
    static QString shortened(const QString& text);

private:
    QCoro::Task<void> start();
    void render();
    QWidget* taskCard(const AdaptationTaskDto& task, QWidget* parent);
    void askDelete(const AdaptationTaskDto& task);
    QCoro::Task<void> deleteTask(QString taskId);
    QString positionName(const QString& id) const;
    void showError(const QString& text);
    void showSuccess(const QString& text);

    const Tr& m_tr;
    ApiClient& m_client;
    QString m_businessId;
    AdaptationApiService m_service;
    QList<AdaptationTaskDto> m_tasks;
    QList<staff::RoleModel> m_positions;
    std::optional<QString> m_positionId;
    bool m_loading = false;
    // Which load is the newest: an older answer arriving late is dropped.
    int m_load = 0;
    // The failed read shown in place of the list, and its view.
    std::exception_ptr m_failure;
    QWidget* m_failureView = nullptr;
    QComboBox* m_filter;
    QStackedWidget* m_body;
    QVBoxLayout* m_list;
};

}  // namespace kavsar::learning
