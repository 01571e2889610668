#include "features/org_structure/services/org_structure_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "features/org_structure/services/org_http.h"
#include "toolkit/json/json.h"

namespace kavsar::org_structure {

QCoro::Task<QList<OrgRoleNode>> OrgStructureService::fetchRolesByBusiness(QString businessId) {
    HttpRequest request;
    request.path = QStringLiteral("role/get-by-business/") + pathSegment(businessId);
    auto sending = callOrg(m_client, std::move(request), [](const ServerRefusal& refusal) {
        return QStringLiteral("Lavozimlar ro‘yxatini olishda xatolik: %1").arg(refusal.status());
    });
    const ServerAnswer answer = co_await sending;
    if (!answer.hasObject())
        co_return QList<OrgRoleNode>();
    co_return answer.records<OrgRoleNode>();
}

QCoro::Task<void> OrgStructureService::createRole(QString businessId, QString name,
                                                  std::optional<QString> parentRoleId) {
    using toolkit::json::put;
    boost::json::object body;
    put(body, "name", name);
    body["permissions"] = boost::json::array();
    body["description"] = nullptr;
    put(body, "businessId", businessId);
    body["isOffice"] = false;
    put(body, "parentRole", parentRoleId);
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("role");
    request.body = boost::json::value(std::move(body));
    auto sending = callOrg(m_client, std::move(request), orgMessageOr(QStringLiteral("Role qo‘shilmadi")));
    co_await sending;
}

QCoro::Task<void> OrgStructureService::deleteRole(QString roleId) {
    HttpRequest request;
    request.method = "DELETE";
    request.path = QStringLiteral("role/") + pathSegment(roleId);
    auto sending = callOrg(m_client, std::move(request), orgMessageOr(QStringLiteral("Role o‘chirilmadi")));
    co_await sending;
}

}  // namespace kavsar::org_structure
