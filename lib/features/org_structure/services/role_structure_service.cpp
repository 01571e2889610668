#include "features/org_structure/services/role_structure_service.h"

#include "core/api_client/api_client.h"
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
    auto sending = sendWithToken(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    if (!isOrgSuccess(response))
        throw PlainException(orgMessageOr(response, QStringLiteral("Role structure topilmadi")));
    RoleStructure structure = RoleStructure::fromJson(orgAnswerObject(response));
    co_return structure;
}

QCoro::Task<void> RoleStructureService::updateRoleStructure(RoleStructure structure) {
    HttpRequest request;
    request.method = "PUT";
    request.path = structurePath(structure.id);
    request.body = boost::json::value(structure.toJson());
    auto sending = sendWithToken(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    if (!isOrgSuccess(response))
        throw PlainException(orgMessageOr(response, QStringLiteral("Role structure yangilanmadi")));
}

}  // namespace kavsar::org_structure
