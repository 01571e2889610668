#include "features/staff/service/hr_requests.h"

#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "features/staff/models/staff_entry.h"

namespace kavsar::staff {

namespace {

QCoro::Task<ServerAnswer> signedSend(ApiClient& client, ServerRequest request, bool hideBodies = false) {
    request.needsToken = true;
    request.hideBodies = hideBodies;
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    ServerAnswer answer = co_await sending;
    co_return answer;
}

// The business's path segment: the one given, else the signed-in one.
QString businessSegment(const QString& businessId) {
    return businessId.isEmpty() ? kBusinessIdSlot : pathSegment(businessId);
}

}  // namespace

QString businessOrSignedIn(const QString& businessId) {
    return businessId.isEmpty() ? kBusinessIdSlot : businessId;
}

QCoro::Task<ServerAnswer> requestAllowedCodes(ApiClient& client, QString businessId) {
    return signedSend(client,
                      ServerRequest::get(QStringLiteral("role/get-role-permissions/") + businessSegment(businessId), {},
                                         Accepts::successTrue()));
}

QCoro::Task<ServerAnswer> requestRole(ApiClient& client, QString roleId) {
    return signedSend(client,
                      ServerRequest::get(QStringLiteral("role/") + pathSegment(roleId), {}, Accepts::successTrue()));
}

QCoro::Task<ServerAnswer> requestRoles(ApiClient& client, QString businessId) {
    return signedSend(client, ServerRequest::get(QStringLiteral("role/get-by-business/") + businessSegment(businessId),
                                                 {}, Accepts::successTrue()));
}

QCoro::Task<ServerAnswer> saveRole(ApiClient& client, std::optional<QString> roleId, boost::json::object body) {
    if (roleId)
        return signedSend(client, ServerRequest::put(QStringLiteral("role/") + pathSegment(*roleId),
                                                     boost::json::value(std::move(body)), Accepts::statusOnly()));
    return signedSend(client, ServerRequest::post(QStringLiteral("role"), boost::json::value(std::move(body)),
                                                  Accepts::statusOnly()));
}

QCoro::Task<ServerAnswer> requestRoleDeletion(ApiClient& client, QString roleId) {
    return signedSend(client,
                      ServerRequest::remove(QStringLiteral("role/") + pathSegment(roleId), {}, Accepts::statusOnly()));
}

QCoro::Task<QList<StaffEntry>> fetchStaffList(ApiClient& client, QString businessId) {
    // The employees come with their stored passwords: their bodies stay out of the log.
    QCoro::Task<ServerAnswer> calling =
        signedSend(client,
                   ServerRequest::get(QStringLiteral("user/get-by-business/") + businessSegment(businessId), {},
                                      Accepts::successTrue()),
                   true);
    const ServerAnswer answer = co_await calling;
    co_return answer.read([&answer] { return readStaffList(boost::json::value(answer.objectArray())); });
}

QCoro::Task<ServerAnswer> requestStaffDeletion(ApiClient& client, QString employeeId) {
    return signedSend(
        client, ServerRequest::remove(QStringLiteral("user/") + pathSegment(employeeId), {}, Accepts::statusOnly()));
}

QCoro::Task<ServerAnswer> requestEmployee(ApiClient& client, QString employeeId) {
    return signedSend(client,
                      ServerRequest::get(QStringLiteral("user/") + pathSegment(employeeId), {}, Accepts::successTrue()),
                      true);
}

QCoro::Task<ServerAnswer> requestBranchList(ApiClient& client, QString businessId) {
    return signedSend(client,
                      ServerRequest::get(QStringLiteral("branch/get-all-by-business-id/") + pathSegment(businessId), {},
                                         Accepts::successTrue()));
}

QCoro::Task<ServerAnswer> saveEmployee(ApiClient& client, QString employeeId, boost::json::object body) {
    return signedSend(client,
                      ServerRequest::put(QStringLiteral("user/") + pathSegment(employeeId),
                                         boost::json::value(std::move(body)), Accepts::successTrue()),
                      true);
}

}  // namespace kavsar::staff
