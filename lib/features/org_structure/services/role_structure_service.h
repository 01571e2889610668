#pragma once

// The structure of one role: its name, parent, purposes, responsibilities, colour and icon.

#include "features/org_structure/models/role_structure.h"

#include <QCoroTask>

namespace kavsar {
class ApiClient;
}

namespace kavsar::org_structure {

class RoleStructureService {
public:
    explicit RoleStructureService(ApiClient& client) : m_client(client) {}

    QCoro::Task<RoleStructure> getRoleStructure(QString roleId);
    QCoro::Task<void> updateRoleStructure(RoleStructure structure);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::org_structure
