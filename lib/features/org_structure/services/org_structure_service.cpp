#include "features/org_structure/services/org_structure_service.h"

#include "core/api_client/api_client.h"
#include "features/org_structure/services/org_http.h"
#include "toolkit/json/json.h"

namespace kavsar::org_structure {

QCoro::Task<QList<OrgRoleNode>> OrgStructureService::fetchRolesByBusiness(QString businessId) {
    HttpRequest request;
    request.path = QStringLiteral("role/get-by-business/") + pathSegment(businessId);
    auto sending = sendWithToken(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    if (!isOrgSuccess(response))
        throw PlainException(QStringLiteral("Lavozimlar ro‘yxatini olishda xatolik: %1").arg(response.status));
    const boost::json::value& object = orgAnswerObject(response);
    QList<OrgRoleNode> roles;
    if (object.is_null())
        co_return roles;
    roles = toolkit::json::readList<OrgRoleNode>(object, "object");
    co_return roles;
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
    auto sending = sendWithToken(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    if (!isOrgSuccess(response))
        throw PlainException(orgMessageOr(response, QStringLiteral("Role qo‘shilmadi")));
}

QCoro::Task<void> OrgStructureService::deleteRole(QString roleId) {
    HttpRequest request;
    request.method = "DELETE";
    request.path = QStringLiteral("role/") + pathSegment(roleId);
    auto sending = sendWithToken(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    if (!isOrgSuccess(response))
        throw PlainException(orgMessageOr(response, QStringLiteral("Role o‘chirilmadi")));
}

}  // namespace kavsar::org_structure
