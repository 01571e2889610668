#pragma once

#include "core/page_fwd.h"
#include "features/tasks/board/task_filter_bar.h"
#include "features/tasks/board/task_management_service.h"
#include "features/tasks/detail/attachment_store.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <boost/json/object.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace kavsar {
class CardDrag;
class NumberFormatStore;
class ZoomableRow;
}  // namespace kavsar

namespace kavsar::tasks {

class TaskCard;

// What the board reaches outside itself: the task creation page, which completes with true
// when it created a task, and where attached files are saved and how they are opened.
struct TaskBoardHooks {
    std::function<QCoro::Task<bool>()> openTaskAdd;
    AttachmentStore attachments;
    // Set where the board stands alone, outside the window frame: its back button leaves it.
    std::function<void()> goBack;
};

// The tasks of one branch as a board: one column per task status of the branch, one card per
// task in its status's column, filters by branch, status, type and employee, cards moved by
// holding and dragging them (or through their menu), a detail view, and deletion after a
// confirmation. With a task id (a notification's link) that task's detail opens first.
class TaskManagementPage : public QWidget {
    Q_OBJECT

public:
    TaskManagementPage(ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                       std::optional<QString> taskId, TaskBoardHooks hooks, QWidget* parent = nullptr);
    ~TaskManagementPage() override;

    const QList<boost::json::object>& tasks() const { return m_tasks; }
    const QList<boost::json::object>& statuses() const { return m_statuses; }
    const TaskFilters& filters() const { return m_filters; }
    bool loading() const { return m_loading; }
    // Whether cards asked for are still being made, a turn of the event loop at a time.
    bool makingCards() const;
    // The column of the task's status: its "statusId", else the first status named as its
    // "status"; none when neither matches.
    std::optional<QString> statusIdOf(const boost::json::object& task) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One status's column. A card is made only for what was scrolled to, and a few at a turn
    // of the event loop: a server that sends thousands of tasks would otherwise freeze the
    // window for seconds at every rebuild.
    struct Column {
        QString statusId;
        QPointer<QWidget> frame;
        QScrollArea* scroll = nullptr;  // none while the column has no task
        QVBoxLayout* cards = nullptr;
        QList<qsizetype> tasks;  // indexes into m_tasks, in list order
        qsizetype wanted = 0;    // cards asked for: the pages scrolled to
        qsizetype carded = 0;    // cards made
    };

    QCoro::Task<void> init();
    QCoro::Task<void> loadFiltersAndTasks();
    void rebuild();
    void rebuildFilters();
    void buildBoard();
    Column buildStatusColumn(const boost::json::object& status, QList<qsizetype> tasks);
    // Asks for the column's next page of cards, once the one before is made.
    void addCards(Column& column);
    // Makes the cards asked for, a turn's worth, each column in turn; the rest a turn later.
    void makeCards();
    // A column whose cards do not fill its view yet gets the next page, a turn later.
    void fillColumn(const Column& column);
    Column* columnOf(const QObject* piece);
    void replaceTasks(QList<boost::json::object> tasks);
    QString columnAt(const QPoint& globalPos) const;
    void setHovered(const QString& statusId);
    void onTaskDroppedOnStatus(boost::json::object task, QString statusId);
    void updateLocalTaskStatus(const QString& taskId, const QString& statusId);
    QCoro::Task<void> changeStatus(QString taskId, QString statusId);
    QCoro::Task<void> viewTaskDialog(QString taskId);
    void confirmDelete(QString taskId);
    QCoro::Task<void> deleteTask(QString taskId);
    QCoro::Task<void> openTaskAdd();
    TaskCard* makeCard(const boost::json::object& task, QWidget* parent);
    void notice(const QString& text, QRgb color, int milliseconds);

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    TaskManagementService m_service;
    TaskBoardHooks m_hooks;
    std::optional<QString> m_openAtStart;

    TaskFilters m_filters;
    QList<boost::json::object> m_statuses;
    QList<boost::json::object> m_tasks;
    bool m_loading = false;
    // Each load counts up; only the newest one's answers are kept, so an answer for a branch
    // left meanwhile never fills the board of the one chosen since.
    quint64 m_generation = 0;
    QStringList m_deleting;

    QVBoxLayout* m_layout;
    QPointer<TaskFilterBar> m_filterBar;
    QStackedWidget* m_stack;
    QLabel* m_progress;
    QLabel* m_noStatuses;
    // A failed load shows why and a retry, never an empty board that reads as "no statuses".
    std::exception_ptr m_loadFailure;
    QWidget* m_failure = nullptr;
    ZoomableRow* m_scroll;
    QList<Column> m_columns;
    qsizetype m_nextColumn = 0;  // the column whose card is made next
    QList<boost::json::object> m_draggable;
    CardDrag* m_drag;
    QTimer* m_cardMaker;
    bool m_rebuildWhenReleased = false;
};

}  // namespace kavsar::tasks
