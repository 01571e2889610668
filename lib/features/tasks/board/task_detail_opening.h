#pragma once

// A task's details opened from one of its cards, on the board and on the home page's list alike.

#include "features/tasks/detail/attachment_store.h"

#include <QCoroTask>
#include <QString>

class QWidget;

namespace kavsar {
class NumberFormatStore;
class Tr;
}  // namespace kavsar

namespace kavsar::tasks {

class TaskManagementService;

// Reads the task `taskId` and shows its details over `over`, blocking the window under it
// while open when `modal`. A read that fails (logged) or finds no task opens nothing, and so
// does an `over` gone by the answer.
QCoro::Task<void> openTaskDetail(QWidget& over, TaskManagementService& service, QString taskId, const Tr& tr,
                                 const NumberFormatStore& formats, AttachmentStore attachments, bool modal);

}  // namespace kavsar::tasks
