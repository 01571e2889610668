#pragma once

// The client of the salary endpoints: the latest salary record of an employee at a branch,
// the business's payment methods, advances and salaries paid against a record, and the
// correction of a recorded payment. Every failure ends in the failure result, never a throw.

#include <QList>
#include <QString>

#include <QCoroTask>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::salaries {

struct PaymentMethod {
    QString id;
    QString name;  // the method's "type" on the server
    bool operator==(const PaymentMethod&) const = default;
};

// {"id", "description", "salary" (decimal text, "5.0"), "paymentMethodId", "subtractFromBalance"}.
boost::json::object payRequestBody(const QString& salaryId, const QString& description, const QString& methodId,
                                   bool subtractFromBalance, double amount);
// {"salary" (a number), "description", "paymentMethodId", "subtractFromBalance": true}.
boost::json::object historyEditBody(const QString& description, const QString& methodId, double amount);
// The payment methods of a "paymethod" answer's list, leaving out items without "id" or "type".
QList<PaymentMethod> paymentMethodsOf(const boost::json::value& list);

class SalaryService {
public:
    explicit SalaryService(ApiClient& client) : m_client(client) {}

    QCoro::Task<std::optional<QString>> getSalaryIdByUser(QString employeeId, QString branchId);
    QCoro::Task<QList<PaymentMethod>> getPaymentMethods();
    QCoro::Task<bool> paySalary(QString salaryId, QString description, QString methodId, bool advance,
                                bool subtractFromBalance, double amount);
    // paySalary's request, sent once by the network layer (a lost answer is never resent by it
    // on its own): done when the server accepted it; throws the failure otherwise.
    QCoro::Task<void> submitPayment(QString salaryId, QString description, QString methodId, bool advance,
                                    bool subtractFromBalance, double amount);
    QCoro::Task<bool> editHistory(QString paymentId, QString description, QString methodId, double amount);

private:
    ApiClient& m_client;
};

// Money typed by a person: the decimal point or comma, blanks between groups; none for text
// that is not a number. Rounded to whole tiyin (2 decimals).
std::optional<double> typedAmount(const QString& text);

}  // namespace kavsar::salaries
