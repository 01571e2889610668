#pragma once

// Warnings, dismissal and restoring of employees: each tells only whether it was done. The
// dismissed list that could not be read is a failure (thrown), never a list of nobody.

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

namespace kavsar {
class ApiClient;
}

namespace kavsar::staff {

class DismissalService {
public:
    explicit DismissalService(ApiClient& client) : m_client(client) {}

    QCoro::Task<bool> addWarning(QString employeeId, QString reason);
    QCoro::Task<bool> removeWarning(QString employeeId);
    // `lane` is "RED" or "GREEN".
    QCoro::Task<bool> dismissUser(QString employeeId, QString reason, QString lane);
    QCoro::Task<bool> restoreUser(QString employeeId);
    // The first page (at most 100) of the dismissed employees of `businessId`, or of the signed-in
    // business when it is empty.
    QCoro::Task<QList<boost::json::object>> getDismissedUsers(QString businessId);

private:
    QCoro::Task<bool> put(QString path, QList<std::pair<QString, QString>> query, QList<int> accepted);

    ApiClient& m_client;
};

}  // namespace kavsar::staff
