#pragma once

// The small client of the HR screens: a new employee, its photo, the sign-in name and phone
// checks, and the business's roles and branches. Other areas load roles and branches through
// it too.

#include "features/staff/models/staff_models.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::staff {

class StaffService {
public:
    explicit StaffService(ApiClient& client) : m_client(client) {}

    // The answer's "object" on status 200 with "success" true; BackendFailure otherwise.
    QCoro::Task<QString> createStaff(CreateStaffDto dto);
    // The new attachment's id; none for any other answer. Transport failures pass through.
    QCoro::Task<std::optional<QString>> uploadImage(QFileInfo file, QString sentName = {});
    // True only for status 200 whose whole body is the JSON value true.
    QCoro::Task<bool> checkPhoneAvailable(QString phone);
    QCoro::Task<bool> checkUsernameAvailable(QString username);
    QCoro::Task<QList<BranchModel>> fetchBranches();
    QCoro::Task<QList<RoleModel>> fetchRoles();

private:
    QCoro::Task<bool> checkAvailable(QString path, QString name, QString value);

    ApiClient& m_client;
};

}  // namespace kavsar::staff
