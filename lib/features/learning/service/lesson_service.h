#pragma once

// The lesson requests of the learning pages: the business's lessons, adding, editing and
// deleting one, the business's roles, and one employee's lessons with their progress.

#include "features/learning/service/learning_records.h"
#include "features/staff/models/staff_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace kavsar {
class ApiClient;
}

namespace kavsar::learning {

using staff::RoleModel;

QCoro::Task<QList<LessonGet>> fetchLessonsByBusiness(QString businessId, ApiClient& client);
QCoro::Task<void> addLesson(LessonDtoReq lesson, ApiClient& client);
QCoro::Task<void> editLesson(QString lessonId, LessonDtoReq lesson, ApiClient& client);
// True when the server deleted it; any failure, the transport's included, gives false.
QCoro::Task<bool> deleteLesson(QString lessonId, ApiClient& client);
QCoro::Task<QList<RoleModel>> getRolesByBusiness(QString businessId, ApiClient& client);
QCoro::Task<QList<LessonUserGet>> fetchMyLessonsProgress(QString userId, ApiClient& client);

// The attachment's id of an uploaded file, none when the server gave none or no token is
// stored (then nothing is sent).
QCoro::Task<std::optional<QString>> uploadFileToServer(QString filePath, ApiClient& client);

}  // namespace kavsar::learning
