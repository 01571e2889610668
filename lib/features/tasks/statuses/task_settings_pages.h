#pragma once

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "features/tasks/models/task_status.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <variant>

namespace kavsar::tasks {

// Adds or edits one task status: its name, its colour (picked on a swatch) and whether it is
// active. Saving hands the trimmed name, the colour text and the flag to the page, which
// closes the dialog once the server took it; a refusal leaves it open with what was typed.
class TaskStatusDialog : public AppDialog {
    Q_OBJECT

public:
    using Save = std::function<void(QString name, QString color, bool aBoolean)>;

    TaskStatusDialog(bool editing, std::optional<QString> name, std::optional<QColor> color, bool aBoolean,
                     const Tr& tr, Save save, QWidget* parent = nullptr);

    QColor selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor& color);
    // While a save is out its button is off, so it is not sent twice.
    void setSaving(bool saving);

private:
    void pickColor();

    const Tr& m_tr;
    Save m_save;
    QLineEdit* m_nameController;
    QPushButton* m_swatch;
    QCheckBox* m_active;
    QPushButton* m_saveButton;
    QColor m_selectedColor;
};

// The task statuses or the task types of one branch at a time: a branch drop-down, the list,
// adding, editing and deleting against the server.
class TaskSettingsPage : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Statuses, Types };

    TaskSettingsPage(Kind kind, ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    const QList<TaskStatus>& statuses() const { return m_statuses; }
    const QList<TaskType>& types() const { return m_types; }
    std::optional<QString> selectedBranch() const { return m_selectedBranch; }
    bool loading() const { return m_loading; }

    void showAddOrEditDialog(std::optional<int> row = std::nullopt);
    void confirmDelete(QString id);

private:
    QCoro::Task<void> loadBranches();
    QCoro::Task<void> loadRecords();
    void rebuild();
    QWidget* statusRow(const TaskStatus& status, int row);
    QWidget* typeRow(const TaskType& type, int row);
    QCoro::Task<void> saveStatus(QPointer<TaskStatusDialog> dialog, std::optional<TaskStatus> edited, QString name,
                                 QString color, bool aBoolean);
    QCoro::Task<void> saveType(QPointer<AppDialog> dialog, std::optional<TaskType> edited, QString name);
    QCoro::Task<void> deleteRecord(QString id);
    void notice(const QString& text);
    QString key(const char* statusKey, const char* typeKey) const;

    Kind m_kind;
    ApiClient& m_client;
    const Tr& m_tr;
    QList<BranchModel> m_branches;
    std::optional<QString> m_selectedBranch;
    QList<TaskStatus> m_statuses;
    QList<TaskType> m_types;
    bool m_loading = false;
    // Only the newest load's answer fills the list, so a branch left meanwhile never shows.
    quint64 m_generation = 0;

    QComboBox* m_branchBox;
    QStackedWidget* m_stack;
    QLabel* m_progress;
    QLabel* m_empty;
    QWidget* m_listHost;
    QVBoxLayout* m_list;
};

class TaskStatusPage : public TaskSettingsPage {
    Q_OBJECT

public:
    TaskStatusPage(ApiClient& client, const Tr& tr, QWidget* parent = nullptr)
        : TaskSettingsPage(Kind::Statuses, client, tr, parent) {}
};

class TaskTypePage : public TaskSettingsPage {
    Q_OBJECT

public:
    TaskTypePage(ApiClient& client, const Tr& tr, QWidget* parent = nullptr)
        : TaskSettingsPage(Kind::Types, client, tr, parent) {}
};

}  // namespace kavsar::tasks
