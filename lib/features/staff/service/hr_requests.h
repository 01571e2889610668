#pragma once

// The requests of the role pages, the staff list and the edit form, each as the layer sends
// and judges it (core/api_client/server_request.h): signed with the stored token, and nothing
// sent without one (NoStoredToken). Each gives the accepted answer or throws the refusal, the
// fault or the missing answer; the pages word them, as each has its own texts.

#include "core/api_client/server_call.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::staff {

struct StaffEntry;

// The business a page was opened with, else the stand-in for the signed-in one that the layer
// fills in (kBusinessIdSlot), for a request's body.
QString businessOrSignedIn(const QString& businessId);

// Roles. The permission codes and the roles of a business (the signed-in one for none), a role:
// "success" true.
QCoro::Task<ServerAnswer> requestAllowedCodes(ApiClient& client, QString businessId);
QCoro::Task<ServerAnswer> requestRole(ApiClient& client, QString roleId);
QCoro::Task<ServerAnswer> requestRoles(ApiClient& client, QString businessId);
// POST "role" without an id, PUT "role/" + id with one: status 200.
QCoro::Task<ServerAnswer> saveRole(ApiClient& client, std::optional<QString> roleId, boost::json::object body);
QCoro::Task<ServerAnswer> requestRoleDeletion(ApiClient& client, QString roleId);

// Employees.
// The business's employees (the signed-in one's for none); a list that did not come ("success" not true, no list) is a
// failure.
QCoro::Task<QList<StaffEntry>> fetchStaffList(ApiClient& client, QString businessId);
QCoro::Task<ServerAnswer> requestStaffDeletion(ApiClient& client, QString employeeId);
// An employee and the branches of a business: "success" true.
QCoro::Task<ServerAnswer> requestEmployee(ApiClient& client, QString employeeId);
QCoro::Task<ServerAnswer> requestBranchList(ApiClient& client, QString businessId);
// Status 200 with "success" true; a 200 whose "success" is not true is a refusal of status 200
// with the server's words.
QCoro::Task<ServerAnswer> saveEmployee(ApiClient& client, QString employeeId, boost::json::object body);

}  // namespace kavsar::staff
