#include "core/repositories/salary_requests.h"

#include "core/api_client/server_call.h"
#include "core/repositories/repository_support.h"

#include "core/records/json/json_converters.h"

namespace kavsar {

namespace {

// A change answers yes or no: a refusal (a 4xx, "success" not true) is no; a fault fails.
QCoro::Task<bool> salaryWrite(ApiClient& client, HttpRequest request) {
    try {
        QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), Accepts::successTrue());
        co_await calling;
    } catch (const ServerRefusal&) {
        co_return false;
    }
    co_return true;
}

}  // namespace

QCoro::Task<QList<boost::json::object>> fetchSalariesByBusiness(ApiClient& client, QString businessId) {
    HttpRequest request = apiRequest("GET", QStringLiteral("salary/business-salaries"),
                                     {{QStringLiteral("businessId"), businessId},
                                      {QStringLiteral("page"), QStringLiteral("0")},
                                      {QStringLiteral("size"), QStringLiteral("20")}});
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), Accepts::successTrue());
    const ServerAnswer answer = co_await calling;
    co_return answer.read([&answer] {
        QList<boost::json::object> salaries;
        for (const boost::json::value& element : answer.objectArray()) {
            if (!element.is_object())
                throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(element));
            salaries.append(element.get_object());
        }
        return salaries;
    });
}
QCoro::Task<bool> deleteSalary(ApiClient& client, QString salaryId) {
    HttpRequest request = apiRequest("DELETE", QStringLiteral("salary/") + pathSegment(salaryId));
    co_return co_await salaryWrite(client, std::move(request));
}

QCoro::Task<bool> setSalaryActive(ApiClient& client, QString salaryId, bool active) {
    HttpRequest request =
        apiRequest("PUT", QStringLiteral("salary/%1/active").arg(pathSegment(salaryId)),
                   {{QStringLiteral("active"), active ? QStringLiteral("true") : QStringLiteral("false")}});
    co_return co_await salaryWrite(client, std::move(request));
}

}  // namespace kavsar
