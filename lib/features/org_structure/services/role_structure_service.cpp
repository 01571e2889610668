#include "features/org_structure/services/role_structure_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "features/org_structure/services/org_http.h"

namespace kavsar::org_structure {

namespace {

QString structurePath(const QString& roleId) {
    return QStringLiteral("role/") + pathSegment(roleId) + QStringLiteral("/structure");
}

}  // namespace

QCoro::Task<RoleStructure> RoleStructureService::getRoleStructure(QString roleId) {
    HttpRequest request;
    request.path = structurePath(roleId);
    auto sending = callOrg(m_client, std::move(request), orgMessageOr(QStringLiteral("Role structure topilmadi")));
    const ServerAnswer answer = co_await sending;
    co_return answer.record<RoleStructure>();
}

QCoro::Task<void> RoleStructureService::updateRoleStructure(RoleStructure structure) {
    HttpRequest request;
    request.method = "PUT";
    request.path = structurePath(structure.id);
    request.body = boost::json::value(structure.toJson());
    auto sending = callOrg(m_client, std::move(request), orgMessageOr(QStringLiteral("Role structure yangilanmadi")));
    co_await sending;
}

}  // namespace kavsar::org_structure
