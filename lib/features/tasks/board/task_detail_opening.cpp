#include "features/tasks/board/task_detail_opening.h"

#include "features/tasks/board/task_management_service.h"
#include "features/tasks/detail/task_detail_dialog.h"

#include <QLoggingCategory>
#include <QPointer>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcTaskDetailOpening, "kavsar.tasks.detail")

}  // namespace

QCoro::Task<void> openTaskDetail(QWidget& over, TaskManagementService& service, QString taskId, const Tr& tr,
                                 const NumberFormatStore& formats, AttachmentStore attachments, bool modal) {
    QPointer<QWidget> alive(&over);
    std::optional<boost::json::object> detail;
    try {
        QCoro::Task<std::optional<boost::json::object>> reading = service.getTaskById(taskId);
        detail = co_await reading;
    } catch (const std::exception& error) {
        qCWarning(lcTaskDetailOpening).noquote() << "❌ task detail not read:" << error.what();
    }
    if (!alive || !detail)
        co_return;
    auto* dialog = new TaskDetailDialog(std::move(*detail), tr, formats, std::move(attachments), alive);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(modal);
    dialog->show();
}

}  // namespace kavsar::tasks
