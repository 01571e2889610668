#pragma once

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "features/counter/widgets/camera_scanner.h"
#include "features/tasks/create/file_picker_with_preview.h"
#include "features/tasks/create/task_body.h"
#include "features/tasks/create/task_service.h"
#include "features/tasks/goals/task_price_section.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

namespace kavsar {
class SessionDrafts;
}  // namespace kavsar

namespace kavsar::tasks {

class TaskGoalRoleSection;

// What the task pages are made of besides the client.
struct TaskCreateServices {
    ApiClient& client;
    const Tr& tr;
    PickFiles pickFiles = &pickFilesWithDialog;
    counter::CameraScannerFactory cameras{};
    // Closes the page with its result (true after a task was created).
    std::function<void(bool)> close{};
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Keeps the form when the server ends the session, and gives it back to the same user's
    // next new form.
    SessionDrafts* sessionDrafts = nullptr;
};

// The key under which the form being entered is kept when the session ends.
inline constexpr const char* kTaskDraftKey = "task_draft";

// The page on which a manager creates a task for employees of a branch.
class TaskAddPage : public QWidget {
    Q_OBJECT

public:
    explicit TaskAddPage(TaskCreateServices services, QWidget* parent = nullptr);

    // For the form's parts and tests: what the page holds.
    const QList<TaskPriceItem>& priceBlocks() const { return m_priceBlocks; }
    std::optional<QString> branchId() const { return m_branchId; }
    QStringList uploadedFileIds() const;
    // The start-up load or the request is out: only the progress indicator shows.
    bool loading() const { return m_loading; }

    QCoro::Task<void> submitTask();

Q_SIGNALS:
    // A run of the start-up load, a branch's lists or an upload settled.
    void settled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TaskFile {
        QString path;
        std::optional<QString> id;
        bool uploading = false;
        bool failed = false;
    };

    // One of the branch's lists: the read asked for last, so that an older branch's late
    // answer is dropped, and its failure while the last read failed.
    struct BranchListRead {
        quint64 generation = 0;
        std::exception_ptr failure;
    };

    QCoro::Task<void> loadInitialData();
    std::optional<QString> draftText() const;
    void applyDraft(const QString& text);
    QCoro::Task<void> loadUsers();
    QCoro::Task<void> loadTaskTypes();
    // Awaits `reading` as the newest read of `read`'s list and hands what it read to `apply`;
    // a failure is logged after `what` and kept for showListsFailure. `read` is a member, only
    // touched while the page is there.
    template <typename T, typename Apply>
    QCoro::Task<void> readBranchList(QCoro::Task<T> reading, BranchListRead& read, const char* what, Apply apply);
    void showListsFailure();
    void chooseBranch(const QString& id);
    void filesChanged(const QStringList& files);
    QCoro::Task<void> upload(QString path);
    QCoro::Task<bool> waitForUploads();
    QCoro::Task<void> pickDate(bool start);
    void notify(const QString& text, bool success, int seconds);
    void setLoading(bool loading);
    void render();
    void renderPrices();
    std::optional<QString> priceProblem() const;

    TaskCreateServices m_services;
    TaskService m_taskService;
    FileUploadService m_fileUploadService;

    std::optional<QString> m_branchId;
    std::optional<QString> m_taskTypeId;
    QString m_importance = QStringLiteral("MEDIUM");
    QDateTime m_startDate;
    std::optional<QDateTime> m_deadLine;
    QList<BranchModel> m_branches;
    QList<TaskType> m_taskTypes;
    QList<TaskUserChoice> m_users;
    std::optional<TaskGoalMap> m_goal;
    QList<TaskPriceItem> m_priceBlocks;
    QStringList m_priceTexts;
    QList<TaskFile> m_files;
    // The branch's employees and its task types, each read as the newest read of its list.
    BranchListRead m_usersRead;
    BranchListRead m_typesRead;
    // The failure view shown in place of the form, while one of them failed.
    QWidget* m_failure = nullptr;
    bool m_loading = false;

    QWidget* m_header;
    QStackedWidget* m_stack;
    QComboBox* m_branch;
    QLineEdit* m_name;
    QPlainTextEdit* m_description;
    QComboBox* m_taskType;
    QPushButton* m_startButton;
    QPushButton* m_deadLineButton;
    QComboBox* m_importanceBox;
    TaskGoalRoleSection* m_goalSection;
    FilePickerWithPreview* m_filePicker;
    TaskPriceSection* m_priceSection;
    QPushButton* m_save;
};

// A bonus as typed: empty is 0, a decimal point or comma counts; none for anything else
// (words, "nan", "inf").
std::optional<double> readBonusPrice(const QString& text);

}  // namespace kavsar::tasks
