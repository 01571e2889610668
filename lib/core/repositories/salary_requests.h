#pragma once

#include "core/api_client/api_client.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json.hpp>

namespace kavsar {

// The salary page's requests. None asks the reachability probe.

// GET salary/business-salaries (first page of 20): the salary entries, unread.
QCoro::Task<QList<boost::json::object>> fetchSalariesByBusiness(ApiClient& client, QString businessId);
// DELETE salary/{salaryId}: true when answered 200 with "success" true. Failures of the
// HTTP client reach the caller unchanged.
QCoro::Task<bool> deleteSalary(ApiClient& client, QString salaryId);
// PUT salary/{salaryId}/active?active=true|false, answered like deleteSalary.
QCoro::Task<bool> setSalaryActive(ApiClient& client, QString salaryId, bool active);

}  // namespace kavsar
