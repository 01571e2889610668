#include "features/staff/service/hr_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "features/staff/models/staff_entry.h"
#include "features/staff/service/staff_http.h"

namespace kavsar::staff {

namespace {

QCoro::Task<HttpResponse> sendTo(ApiClient& client, QByteArray method, QString path, HttpBody body = {},
                                 bool hideBodies = false) {
    HttpRequest request = apiRequest(std::move(method), std::move(path), {}, std::move(body));
    request.hideBodies = hideBodies;
    auto sending = sendRequest(client, std::move(request));
    HttpResponse response = co_await sending;
    co_return response;
}

}  // namespace

QCoro::Task<HttpResponse> requestAllowedCodes(ApiClient& client, QString businessId) {
    return sendTo(client, "GET", QStringLiteral("role/get-role-permissions/") + pathSegment(businessId));
}

QCoro::Task<HttpResponse> requestRole(ApiClient& client, QString roleId) {
    return sendTo(client, "GET", QStringLiteral("role/") + pathSegment(roleId));
}

QCoro::Task<HttpResponse> requestRoles(ApiClient& client, QString businessId) {
    return sendTo(client, "GET", QStringLiteral("role/get-by-business/") + pathSegment(businessId));
}

QCoro::Task<HttpResponse> saveRole(ApiClient& client, std::optional<QString> roleId, boost::json::object body) {
    if (roleId)
        return sendTo(client, "PUT", QStringLiteral("role/") + pathSegment(*roleId),
                      boost::json::value(std::move(body)));
    return sendTo(client, "POST", QStringLiteral("role"), boost::json::value(std::move(body)));
}

QCoro::Task<HttpResponse> requestRoleDeletion(ApiClient& client, QString roleId) {
    return sendTo(client, "DELETE", QStringLiteral("role/") + pathSegment(roleId));
}

QCoro::Task<QList<StaffEntry>> fetchStaffList(ApiClient& client, QString businessId) {
    HttpRequest request = apiRequest("GET", QStringLiteral("user/get-by-business/") + pathSegment(businessId));
    // The employees come with their stored passwords: their bodies stay out of the log.
    request.hideBodies = true;
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), Accepts::successTrue());
    const ServerAnswer answer = co_await calling;
    co_return answer.read([&answer] { return readStaffList(boost::json::value(answer.objectArray())); });
}

QCoro::Task<HttpResponse> requestStaffDeletion(ApiClient& client, QString employeeId) {
    return sendTo(client, "DELETE", QStringLiteral("user/") + pathSegment(employeeId));
}

QCoro::Task<HttpResponse> requestEmployee(ApiClient& client, QString employeeId) {
    return sendTo(client, "GET", QStringLiteral("user/") + pathSegment(employeeId), {}, true);
}

QCoro::Task<HttpResponse> requestBranchList(ApiClient& client, QString businessId) {
    return sendTo(client, "GET", QStringLiteral("branch/get-all-by-business-id/") + pathSegment(businessId));
}

QCoro::Task<HttpResponse> saveEmployee(ApiClient& client, QString employeeId, boost::json::object body) {
    return sendTo(client, "PUT", QStringLiteral("user/") + pathSegment(employeeId), boost::json::value(std::move(body)),
                  true);
}

}  // namespace kavsar::staff
