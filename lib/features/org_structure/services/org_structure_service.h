#pragma once

// The roles of a business: read them, create one, delete one.

#include "features/org_structure/models/org_role_node.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::org_structure {

// Every failure is a PlainException with the server's message or the operation's own text,
// or the REST client's own failure for the transport.
class OrgStructureService {
public:
    explicit OrgStructureService(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<OrgRoleNode>> fetchRolesByBusiness(QString businessId);
    // Asked for without permissions: they are given later in the permission editor.
    QCoro::Task<void> createRole(QString businessId, QString name, std::optional<QString> parentRoleId);
    QCoro::Task<void> deleteRole(QString roleId);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::org_structure
