#pragma once

#include "core/page_fwd.h"
#include "features/tasks/duties/additional_task_service.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

namespace kavsar::tasks {

// Creates or edits one duty. The checks run only when "Saqlash" is pressed; the save action
// then gets the name, the description and the score, and the dialog closes once they were
// saved. On a failure it stays with what was typed and says why.
class TaskDialogWidget : public AppDialog {
    Q_OBJECT

public:
    // Answers the failure's text, or none when the duty was saved.
    using Save = std::function<QCoro::Task<std::optional<QString>>(QString name, QString description, qint64 score)>;

    TaskDialogWidget(std::optional<AdditionalTaskModel> task, const Tr& tr, Save save, QWidget* parent = nullptr);

private:
    void submit();

    QPushButton* m_saveButton = nullptr;
    const Tr& m_tr;
    Save m_save;
    QLineEdit* m_nameCtrl;
    QPlainTextEdit* m_descCtrl;
    QLineEdit* m_scoreCtrl;
    QLabel* m_nameError;
    QLabel* m_scoreError;
};

// One duty in the list: its score, name and description, with edit and delete.
class TaskItemWidget : public QFrame {
    Q_OBJECT

public:
    TaskItemWidget(const AdditionalTaskModel& task, const Tr& tr, std::function<void()> onEdit,
                   std::function<void()> onDelete, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onEdit;
};

// "Qo‘shimcha vazifalar": the business's duties, ten at a time as the list reaches its end,
// with creating, editing and deleting.
class AdditionalTaskPage : public QWidget {
    Q_OBJECT

public:
    AdditionalTaskPage(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    const QList<AdditionalTaskModel>& tasks() const { return m_tasks; }
    bool loading() const { return m_loading; }
    bool hasMore() const { return m_hasMore; }

    QCoro::Task<void> loadTasks(bool refresh = false);
    void openTaskDialog(std::optional<AdditionalTaskModel> task = std::nullopt);
    void deleteItem(QString id);

private:
    void rebuild();
    void loadMoreWhenAtTheEnd();
    QCoro::Task<std::optional<QString>> save(std::optional<AdditionalTaskModel> task, QString name, QString description,
                                             qint64 score);
    QCoro::Task<void> remove(QString id);
    void notice(const QString& key, QRgb color);

    const Tr& m_tr;
    AdditionalTaskService m_service;
    QList<AdditionalTaskModel> m_tasks;
    bool m_loading = false;
    bool m_hasMore = true;
    int m_page = 0;

    QStackedWidget* m_stack;
    // The first page's failed read, shown in place of the list, and its view.
    std::exception_ptr m_failure;
    QWidget* m_failureView = nullptr;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list;
    QLabel* m_more;
};

}  // namespace kavsar::tasks
