#pragma once

#include "features/tasks/board/task_management_service.h"
#include "features/tasks/detail/attachment_store.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <boost/json/object.hpp>

class QScrollBar;
class QVBoxLayout;

namespace kavsar {
class ApiClient;
class NumberFormatStore;
class Tr;
}  // namespace kavsar

namespace kavsar::tasks {

// The cards of the first branch's tasks, one under another, for a home page that scrolls them
// itself: no filters, no columns, no dragging. A page of cards at a time: the next comes once
// the home page is scrolled to its end (a server that sends thousands of tasks would otherwise
// freeze the window for seconds).
class TaskManagementContent : public QWidget {
    Q_OBJECT

public:
    TaskManagementContent(ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                          AttachmentStore attachments, QWidget* parent = nullptr);


private:
    QCoro::Task<void> load();
    void rebuild();
    // Adds up to `count` more cards below those shown.
    void addCards(qsizetype count);
    QCoro::Task<void> view(QString taskId);
    QCoro::Task<void> changeStatus(QString taskId, QString statusId);
    void confirmDelete(QString taskId);
    QCoro::Task<void> deleteTask(QString taskId);

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    TaskManagementService m_service;
    AttachmentStore m_attachments;
    QString m_branchId;
    QList<boost::json::object> m_statuses;
    QList<boost::json::object> m_tasks;
    quint64 m_generation = 0;
    qsizetype m_carded = 0;
    // The home page's scroll bar, once it is followed.
    QPointer<QScrollBar> m_hostBar;
    QVBoxLayout* m_list;
};

}  // namespace kavsar::tasks
