#pragma once

// The requests of the role pages, the staff list and the edit form. Each answers the
// server's response (any status below 500) or throws what the client throws; the pages
// decide what a refusal means, as each has its own texts.

#include "core/api_client/http/http_types.h"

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

// Roles.
QCoro::Task<HttpResponse> requestAllowedCodes(ApiClient& client, QString businessId);
QCoro::Task<HttpResponse> requestRole(ApiClient& client, QString roleId);
QCoro::Task<HttpResponse> requestRoles(ApiClient& client, QString businessId);
// POST "role" without an id, PUT "role/" + id with one.
QCoro::Task<HttpResponse> saveRole(ApiClient& client, std::optional<QString> roleId, boost::json::object body);
QCoro::Task<HttpResponse> requestRoleDeletion(ApiClient& client, QString roleId);

// Employees.
// The business's employees; a list that did not come ("success" not true, no list) is a failure.
QCoro::Task<QList<StaffEntry>> fetchStaffList(ApiClient& client, QString businessId);
QCoro::Task<HttpResponse> requestStaffDeletion(ApiClient& client, QString employeeId);
QCoro::Task<HttpResponse> requestEmployee(ApiClient& client, QString employeeId);
QCoro::Task<HttpResponse> requestBranchList(ApiClient& client, QString businessId);
QCoro::Task<HttpResponse> saveEmployee(ApiClient& client, QString employeeId, boost::json::object body);

}  // namespace kavsar::staff
