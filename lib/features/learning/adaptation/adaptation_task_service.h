#pragma once

#include "features/learning/adaptation/adaptation_task_model.h"

#include <QCoroTask>
#include <QList>

namespace kavsar {
class ApiClient;
}

namespace kavsar::learning {

// The server's adaptation plan of one business.
class AdaptationApiService {
public:
    explicit AdaptationApiService(ApiClient& client) : m_client(client) {}

    // All positions' tasks, or one position's when `positionId` is given and not empty.
    QCoro::Task<QList<AdaptationTaskDto>> getTasks(QString businessId, std::optional<QString> positionId);
    // One call for new and edited tasks (an edited one carries its id).
    QCoro::Task<AdaptationTaskDto> saveTask(AdaptationTaskDto task);
    QCoro::Task<void> deleteTask(QString taskId);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::learning
