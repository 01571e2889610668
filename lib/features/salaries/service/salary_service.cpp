#include "features/salaries/service/salary_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/repository_support.h"
#include "features/salaries/service/salary_json.h"
#include "kit/style/number_reader.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

#include <cmath>
#include <stdexcept>

namespace kavsar::salaries {

namespace {

Q_LOGGING_CATEGORY(lcSalary, "kavsar.salaries.service")

double roundedMoney(double amount) {
    return toolkit::numbers::roundMoney(amount);
}

// The answer when it is a 200 with "success" true; none for any other answer or failure.
QCoro::Task<std::optional<ServerAnswer>> sendAccepted(ApiClient& client, ServerRequest request) {
    request.accepts = Accepts::successTrue();
    try {
        auto calling = sendRequest(client, std::move(request));
        ServerAnswer answer = co_await calling;
        co_return answer;
    } catch (const std::exception& error) {
        qCWarning(lcSalary).noquote() << "Salary request failed:" << error.what();
        co_return std::nullopt;
    }
}

}  // namespace

boost::json::object payRequestBody(const QString& salaryId, const QString& description, const QString& methodId,
                                   bool subtractFromBalance, double amount) {
    boost::json::object body;
    body["id"] = toolkit::json::toJsonString(salaryId);
    body["description"] = toolkit::json::toJsonString(description);
    body["salary"] = toolkit::json::formatDecimal(roundedMoney(amount));
    body["paymentMethodId"] = toolkit::json::toJsonString(methodId);
    body["subtractFromBalance"] = subtractFromBalance;
    return body;
}

boost::json::object historyEditBody(const QString& description, const QString& methodId, double amount) {
    boost::json::object body;
    body["salary"] = roundedMoney(amount);
    body["description"] = toolkit::json::toJsonString(description);
    body["paymentMethodId"] = toolkit::json::toJsonString(methodId);
    body["subtractFromBalance"] = true;
    return body;
}

QList<PaymentMethod> paymentMethodsOf(const boost::json::value& list) {
    QList<PaymentMethod> methods;
    const boost::json::array* items = list.if_array();
    if (!items)
        return methods;
    for (const boost::json::value& item : *items) {
        const std::optional<QString> id = textOf(member(item, "id"));
        const std::optional<QString> type = textOf(member(item, "type"));
        if (id && type)
            methods.append({*id, *type});
    }
    return methods;
}

QCoro::Task<std::optional<QString>> SalaryService::getSalaryIdByUser(QString employeeId, QString branchId) {
    if (employeeId.isEmpty())
        co_return std::nullopt;
    ServerRequest request;
    try {
        request = ServerRequest::get(QStringLiteral("salary/by-user-last-month/") + pathSegment(employeeId),
                                     {{QStringLiteral("branchId"), branchId}});
    } catch (const InvalidPathSegment&) {
        co_return std::nullopt;
    }
    request.needsToken = true;
    auto sending = sendAccepted(m_client, std::move(request));
    const std::optional<ServerAnswer> answer = co_await sending;
    if (!answer)
        co_return std::nullopt;
    const boost::json::value* salaryId = member(answer->object(), "salaryId");
    if (!salaryId || !salaryId->is_string())
        co_return std::nullopt;
    co_return toolkit::json::toQString(salaryId->get_string());
}

QCoro::Task<QList<PaymentMethod>> SalaryService::getPaymentMethods() {
    ServerRequest request = ServerRequest::get(QStringLiteral("paymethod/get-by-business/") + kBusinessIdSlot);
    request.needsToken = true;
    auto sending = sendAccepted(m_client, std::move(request));
    const std::optional<ServerAnswer> answer = co_await sending;
    if (!answer || !answer->hasObject())
        co_return QList<PaymentMethod>();
    co_return paymentMethodsOf(answer->object());
}

QCoro::Task<bool> SalaryService::paySalary(QString salaryId, QString description, QString methodId, bool advance,
                                           bool subtractFromBalance, double amount) {
    const char* kind = advance ? "Avans" : "Maosh";
    bool accepted = false;
    try {
        auto paying = submitPayment(std::move(salaryId), std::move(description), std::move(methodId), advance,
                                    subtractFromBalance, amount);
        co_await paying;
        accepted = true;
        qCInfo(lcSalary).noquote() << kind << "muvaffaqiyatli to'landi";
    } catch (const std::exception& error) {
        qCWarning(lcSalary).noquote() << kind << "to'lovi amalga oshmadi:" << error.what();
    }
    co_return accepted;
}

QCoro::Task<void> SalaryService::submitPayment(QString salaryId, QString description, QString methodId, bool advance,
                                               bool subtractFromBalance, double amount) {
    if (salaryId.isEmpty())
        throw std::invalid_argument("no salary record to pay against");
    const QString path =
        (advance ? QStringLiteral("salary/pay-avans/") : QStringLiteral("salary/pay-salary/")) + pathSegment(salaryId);
    auto signing = withRequiredToken(
        m_client, apiRequest("PUT", path, {}, payRequestBody(salaryId, description, methodId, subtractFromBalance, amount)));
    HttpRequest request = co_await signing;
    // A payment carries nothing that tells a resend from a new one.
    sendAtMostOnce(request);
    auto calling = callServer(m_client, std::move(request), Accepts::successTrue());
    co_await calling;
}

QCoro::Task<bool> SalaryService::editHistory(QString paymentId, QString description, QString methodId, double amount) {
    if (paymentId.isEmpty())
        co_return false;
    ServerRequest request;
    try {
        request = ServerRequest::put(QStringLiteral("salary/history/") + pathSegment(paymentId),
                                     boost::json::value(historyEditBody(description, methodId, amount)));
    } catch (const InvalidPathSegment&) {
        co_return false;
    }
    auto sending = sendAccepted(m_client, std::move(request));
    const std::optional<ServerAnswer> answer = co_await sending;
    co_return answer.has_value();
}

std::optional<double> typedAmount(const QString& text) {
    std::optional<double> number = parseNumber(text, u'.', u' ');
    if (!number)
        number = parseNumber(text, u',', u' ');
    if (!number)
        return std::nullopt;
    return roundedMoney(*number);
}

}  // namespace kavsar::salaries
