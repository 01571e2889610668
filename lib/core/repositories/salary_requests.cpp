#include "core/repositories/salary_requests.h"

#include "core/api_client/envelope.h"
#include "core/repositories/repository_support.h"

#include "core/records/json/json_converters.h"

namespace kavsar {

namespace {

QCoro::Task<bool> salaryWrite(ApiClient& client, HttpRequest request) {
    const HttpResponse response = co_await client.http().send(std::move(request));
    co_return response.status == 200 && successIsTrueIn(response.data);
}

}  // namespace

QCoro::Task<QList<boost::json::object>> fetchSalariesByBusiness(ApiClient& client, QString businessId) {
    try {
        HttpRequest request = apiRequest("GET", QStringLiteral("salary/business-salaries"),
                                         {{QStringLiteral("businessId"), businessId},
                                          {QStringLiteral("page"), QStringLiteral("0")},
                                          {QStringLiteral("size"), QStringLiteral("20")}});
        const HttpResponse response = co_await client.http().send(std::move(request));
        const boost::json::object* body = response.data.if_object();
        if (response.status != 200 || !successIsTrueIn(response.data)) {
            const boost::json::value* message = body ? body->if_contains("message") : nullptr;
            throw PlainException(QStringLiteral("Failed to load salaries: ") +
                                 (message ? anyValueAsText(*message) : QStringLiteral("null")));
        }
        const boost::json::value* object = body->if_contains("object");
        if (!object || !object->is_array())
            throw PlainException(QStringLiteral("Kutilgan List formatidagi object topilmadi"));
        QList<boost::json::object> salaries;
        for (const boost::json::value& element : object->get_array()) {
            if (!element.is_object())
                throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(element));
            salaries.append(element.get_object());
        }
        co_return salaries;
    } catch (...) {
        ApiClient::rethrowInErrorModel();
    }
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
